// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/db/SampleRecordMapping.h"
#include "support/SqliteCli.h"
#include "platform/db/Transaction.h"
#include "platform/log/LogCapture.h"

namespace {

// Exercises the database layer with one record type covering integers, a float, a flag, text and
// optional text. A mapping describes the table and moves the fields, and the typed calls of
// Database use it to create, write and read. A second, older record maps to the same table with
// fewer columns, to test upgrading a file. Each test works on its own temporary file, and many
// look at it again through SqliteCli, so that what was stored is checked without the code under
// test.
struct Prueba {
    std::int32_t ID = 0;
    std::int32_t Numero = 0;
    std::int64_t Grande = 0;
    float Real = 0;
    bool Activo = false;
    std::string Texto;
    std::optional<std::string> Nota;
};

// The same table as it was before "Activo" and "Nota" existed.
struct PruebaAntigua {
    std::int32_t ID = 0;
    std::int32_t Numero = 0;
    std::int64_t Grande = 0;
    float Real = 0;
    std::string Texto;
};

}  // namespace

namespace Quenda::Platform {

// Only the table description is given here; moving the fields is left to the base.
template <>
struct RecordMapping<Prueba> : Testing::SampleRecordMapping<Prueba> {
    static const TableDescription& Description() {
        // Static, because the function returns a reference. The columns marked addedLater are the
        // two that the older record lacks.
        static const TableDescription table{
            .name = "Prueba",
            .columns =
                {
                    {.name = "ID", .type = "integer", .notNull = true, .primaryKey = true, .autoIncrement = true},
                    {.name = "Numero", .type = "integer", .notNull = true},
                    {.name = "Grande", .type = "bigint"},
                    {.name = "Real", .type = "float"},
                    {.name = "Activo", .type = "integer", .defaultValue = "False", .addedLater = true},
                    {.name = "Texto", .type = "varchar(140)", .notNull = true},
                    {.name = "Nota", .type = "varchar(20)", .addedLater = true},
                },
        };
        return table;
    }
};

// Shares the table name with the mapping above, so both records read and write the same table.
template <>
struct RecordMapping<PruebaAntigua> {
    static const TableDescription& Description() {
        static const TableDescription table{
            .name = "Prueba",
            .columns =
                {
                    {.name = "ID", .type = "integer", .notNull = true, .primaryKey = true, .autoIncrement = true},
                    {.name = "Numero", .type = "integer", .notNull = true},
                    {.name = "Grande", .type = "bigint"},
                    {.name = "Real", .type = "float"},
                    {.name = "Texto", .type = "varchar(140)", .notNull = true},
                },
        };
        return table;
    }
    static std::int64_t Key(const PruebaAntigua& r) { return r.ID; }
    // Leaves out ID, which the database assigns. The remaining fields go in the order of the
    // described columns.
    static void Write(const PruebaAntigua& r, RowWriter& w) {
        w.Write(r.Numero);
        w.Write(r.Grande);
        w.Write(r.Real);
        w.Write(r.Texto);
    }
    // Unlike Write this starts with ID. Each call takes the next column, so swapping two lines
    // would put values in the wrong fields.
    static void Read(PruebaAntigua& r, RowReader& rd) {
        rd.Read(r.ID);
        rd.Read(r.Numero);
        rd.Read(r.Grande);
        rd.Read(r.Real);
        rd.Read(r.Texto);
    }
};

}  // namespace Quenda::Platform

namespace {

using Quenda::Platform::Database;
using Quenda::Platform::DbValue;
using Quenda::Platform::LogCapture;
using Quenda::Platform::LogLevel;
using Quenda::Platform::Transaction;
using Quenda::Testing::ReadBytes;
using Quenda::Testing::SqliteCli;
using Quenda::Testing::TempFolder;

// Fills a record from its number: 3 gives Real 0.1f * 3 and Activo true, as odd numbers are
// active. Grande is 2^40, which does not fit in 32 bits and would expose a narrowed column. ID
// stays 0.
Prueba Make(std::int32_t numero, std::string texto, std::optional<std::string> nota = std::nullopt) {
    Prueba p;
    p.Numero = numero;
    p.Grande = std::int64_t{1} << 40;
    p.Real = 0.1f * static_cast<float>(numero);
    p.Activo = numero % 2 == 1;
    p.Texto = std::move(texto);
    p.Nota = std::move(nota);
    return p;
}

class DatabaseTest : public ::testing::Test {
protected:
    // Declared before file, whose initial value is built from it; members are initialised in this
    // order.
    TempFolder folder;
    std::filesystem::path file = folder / "quenda.db";
};

TEST_F(DatabaseTest, CreatesTheTableWithTheDeclaredColumns) {
    Database db(file);
    ASSERT_TRUE(db.IsOpen());
    ASSERT_TRUE(db.ensureTable<Prueba>());
    // Columns follow the order of the description. In a new table addedLater makes no difference:
    // Activo stands before Texto.
    EXPECT_EQ(SqliteCli(file, ".schema Prueba"),
              "CREATE TABLE IF NOT EXISTS \"Prueba\"(\"ID\" integer primary key autoincrement not null,\n"
              "\"Numero\" integer not null,\n"
              "\"Grande\" bigint,\n"
              "\"Real\" float,\n"
              "\"Activo\" integer default False,\n"
              "\"Texto\" varchar(140) not null,\n"
              "\"Nota\" varchar(20));\n");
}

TEST_F(DatabaseTest, RoundTripsEveryFieldKindInKeyOrder) {
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Prueba>());
    // Quotes, accents and an SQL command in the text must come back unchanged. The optional text
    // is present but empty, which has to stay distinct from absent.
    Prueba extremo = Make(3, "ñandú \"comillas\" 'simples'; drop table Prueba;--", std::string());
    // The smallest 64-bit value, to catch a loss of range or sign.
    extremo.Grande = std::numeric_limits<std::int64_t>::min();
    extremo.Real = 1.2259999513626099f;
    ASSERT_TRUE(db.insert(Make(1, "uno")));
    // The record was inserted with ID 0; the database numbered it 1.
    EXPECT_EQ(db.LastInsertId(), 1);
    ASSERT_TRUE(db.insert(extremo));
    ASSERT_TRUE(db.insert(Make(2, "", "nota")));

    const auto rows = db.readAll<Prueba>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ID, 1);
    EXPECT_EQ(rows[0].Nota, std::nullopt);
    EXPECT_TRUE(rows[0].Activo);
    // Exact equality is intended: a float widened to a double and narrowed again keeps its value.
    EXPECT_EQ(rows[0].Real, 0.1f);
    EXPECT_EQ(rows[1].ID, 2);
    EXPECT_EQ(rows[1].Texto, extremo.Texto);
    EXPECT_EQ(rows[1].Grande, extremo.Grande);
    EXPECT_EQ(rows[1].Real, extremo.Real);
    ASSERT_TRUE(rows[1].Nota.has_value());
    EXPECT_EQ(*rows[1].Nota, "");
    EXPECT_EQ(rows[2].Nota, std::optional<std::string>("nota"));
    EXPECT_FALSE(rows[2].Activo);

    // NULL and the empty text are different values in the file.
    EXPECT_EQ(SqliteCli(file, "select ID, quote(Nota), typeof(Activo), Activo from Prueba order by ID"),
              "1|NULL|integer|1\n2|''|integer|1\n3|'nota'|integer|0\n");
}

TEST_F(DatabaseTest, UpdateAndDeleteAddressTheRowByKey) {
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Prueba>());
    ASSERT_TRUE(db.insertAll(std::vector<Prueba>{Make(1, "a"), Make(2, "b"), Make(3, "c")}));

    // The rows are read back first because the inserted records do not carry the IDs the database
    // gave them.
    auto rows = db.readAll<Prueba>();
    rows[1].Texto = "B";
    rows[1].Nota = "cambiada";
    EXPECT_EQ(db.update(rows[1]), 1);
    EXPECT_EQ(db.deleteByKey(rows[0]), 1);
    Prueba ausente;
    ausente.ID = 99;
    // An absent key changes no row and returns 0; a failed statement returns -1.
    EXPECT_EQ(db.update(ausente), 0);
    EXPECT_EQ(db.deleteByKey(ausente), 0);

    const auto after = db.readAll<Prueba>();
    ASSERT_EQ(after.size(), 2u);
    // Row 1 is gone and the others keep their IDs, so the first row left is 2.
    EXPECT_EQ(after[0].ID, 2);
    EXPECT_EQ(after[0].Texto, "B");
    EXPECT_EQ(after[0].Nota, std::optional<std::string>("cambiada"));
    EXPECT_EQ(after[1].Texto, "c");
}

TEST_F(DatabaseTest, InsertAllIsAllOrNothing) {
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Prueba>());
    // An empty list counts as success when the database is open.
    EXPECT_TRUE(db.insertAll(std::vector<Prueba>{}));
    EXPECT_TRUE(db.readAll<Prueba>().empty());

    // The third row breaks a constraint of the table: the first two must not remain.
    ASSERT_EQ(db.execute("create unique index unico on Prueba(Numero)"), 0);
    LogCapture log;
    EXPECT_FALSE(db.insertAll(std::vector<Prueba>{Make(1, "a"), Make(2, "b"), Make(1, "repetido")}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UNIQUE"));
    EXPECT_TRUE(db.readAll<Prueba>().empty());
    // Asked from outside the handle, the count shows that nothing was left in the file.
    EXPECT_EQ(SqliteCli(file, "select count(*) from Prueba"), "0\n");

    // The handle is usable afterwards, and the same statements still work.
    EXPECT_TRUE(db.insertAll(std::vector<Prueba>{Make(1, "a"), Make(2, "b")}));
    EXPECT_EQ(db.readAll<Prueba>().size(), 2u);
}

TEST_F(DatabaseTest, ReadingAMissingTableGivesNoRowsAndCreatesNothing) {
    Database db(file);
    LogCapture log;
    EXPECT_TRUE(db.readAll<Prueba>().empty());
    // A table that does not exist yet is a normal case for readAll, so it is not logged.
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(db.TableExists("Prueba"));
    EXPECT_EQ(SqliteCli(file, ".tables"), "");
}

TEST_F(DatabaseTest, EnsureTableAddsMissingColumnsWithTheirDefaultsAndIsIdempotent) {
    {
        Database old(file);
        ASSERT_TRUE(old.ensureTable<PruebaAntigua>());
        PruebaAntigua r;
        r.Numero = 7;
        r.Texto = "antigua";
        ASSERT_TRUE(old.insert(r));
    }
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Prueba>());
    const auto rows = db.readAll<Prueba>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Numero, 7);
    // The old row had no Activo; the column default False must be read as a false flag.
    EXPECT_FALSE(rows[0].Activo);
    EXPECT_EQ(rows[0].Nota, std::nullopt);

    const std::string schema = SqliteCli(file, ".schema Prueba");
    // SQLite adds new columns at the end, so Activo now follows Texto, unlike in a new table.
    // Reading by position in the file would mix the two up.
    EXPECT_NE(schema.find("\"Texto\" varchar(140) not null, \"Activo\" integer default False, \"Nota\" varchar(20));"),
              std::string::npos)
        << schema;
    ASSERT_TRUE(db.ensureTable<Prueba>());
    EXPECT_EQ(SqliteCli(file, ".schema Prueba"), schema);
    // An older mapping never removes what a newer one added.
    ASSERT_TRUE(db.ensureTable<PruebaAntigua>());
    EXPECT_EQ(SqliteCli(file, ".schema Prueba"), schema);
}

TEST_F(DatabaseTest, ExecuteBindsItsArgumentsInOrder) {
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Prueba>());
    // The second text contains quotes and an "or" that would match all rows if it were pasted into
    // the statement.
    ASSERT_TRUE(db.insertAll(std::vector<Prueba>{Make(1, "x"), Make(2, "x' or '1'='1"), Make(3, "y")}));

    // Only the row whose text is literally equal goes; the result is the number of rows changed.
    EXPECT_EQ(db.execute("delete from Prueba where Texto = ? and Numero >= ?", {"x' or '1'='1", 0}), 1);
    // nullptr is stored as NULL. 2.5 is exact as a float, so it can be compared directly below.
    EXPECT_EQ(db.execute("update Prueba set Nota = ?, Real = ? where Numero = ?", {nullptr, 2.5, std::int64_t{3}}), 1);
    // A statement that matches nothing gives 0, which is not a failure.
    EXPECT_EQ(db.execute("delete from Prueba where Numero = ?", {DbValue{std::int64_t{42}}}), 0);
    const auto rows = db.readAll<Prueba>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Real, 2.5f);

    LogCapture log;
    EXPECT_EQ(db.execute("delete from Nada where ID = ?", {1}), -1);
    // Too few and too many arguments are both refused with -1 before any row is touched: row 1
    // exists and is still there afterwards.
    EXPECT_EQ(db.execute("delete from Prueba where ID = ?", {}), -1);
    EXPECT_EQ(db.execute("delete from Prueba where ID = ?", {1, 2}), -1);
    EXPECT_EQ(log.entries().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nada"));
    EXPECT_EQ(db.readAll<Prueba>().size(), 2u);
}

TEST_F(DatabaseTest, QueriesBindTheirArgumentsAndReadOnlyTheMatchingRows) {
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Prueba>());
    ASSERT_TRUE(db.insertAll(std::vector<Prueba>{Make(1, "a"), Make(2, "b' or '1'='1"), Make(3, "a"), Make(4, "a")}));

    // Texto "a" belongs to the numbers 1, 3 and 4; the second argument drops 1, and the descending
    // order puts 4 first.
    const auto rows = db.readWhere<Prueba>("where Texto = ? and Numero >= ? order by Numero desc", {"a", 2});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Numero, 4);
    EXPECT_EQ(rows[1].Numero, 3);
    EXPECT_EQ(rows[1].Grande, std::int64_t{1} << 40);
    EXPECT_TRUE(db.readWhere<Prueba>("where Texto = ?", {"' or '1'='1"}).empty());

    std::vector<std::pair<std::string, std::int64_t>> counts;
    ASSERT_TRUE(db.select("select Texto, count(*) from Prueba group by Texto order by Texto", {},
                          [&counts](Quenda::Platform::RowReader& reader) {
                              auto& row = counts.emplace_back();
                              reader.Read(row.first);
                              reader.Read(row.second);
                          }));
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], (std::pair<std::string, std::int64_t>{"a", 3}));

    LogCapture log;
    // A failed query also gives an empty list, so only the log tells it from one without matches.
    EXPECT_TRUE(db.readWhere<Prueba>("where Numero = ?", {}).empty());
    EXPECT_FALSE(db.select("select * from Nada", {}, [](Quenda::Platform::RowReader&) {}));
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(DatabaseTest, TransactionsCommitTogetherOrRollBack) {
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Prueba>());
    {
        // Ends without Commit, so leaving the block undoes the insert and also the insertAll
        // inside it, even though both had succeeded.
        Transaction t(db);
        ASSERT_TRUE(t.IsActive());
        ASSERT_TRUE(db.insert(Make(1, "a")));
        ASSERT_TRUE(db.insertAll(std::vector<Prueba>{Make(2, "b"), Make(3, "c")}));
    }
    EXPECT_TRUE(db.readAll<Prueba>().empty());
    {
        Transaction outer(db);
        ASSERT_TRUE(db.insert(Make(1, "a")));
        {
            Transaction inner(db);
            ASSERT_TRUE(db.insert(Make(2, "b")));
            // Rolls back only "b". The outer transaction stays usable and its commit keeps "a".
            inner.Rollback();
        }
        EXPECT_TRUE(outer.Commit());
    }
    const auto rows = db.readAll<Prueba>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Texto, "a");
}

TEST_F(DatabaseTest, HandlesOnOneFileSeeEachOthersWrites) {
    Database first(file);
    // Both handles are open before the table exists, so the second must notice a table created by
    // the first.
    Database second(file);
    ASSERT_TRUE(first.ensureTable<Prueba>());
    ASSERT_TRUE(second.ensureTable<Prueba>());
    ASSERT_TRUE(first.insert(Make(1, "a")));
    EXPECT_EQ(second.readAll<Prueba>().size(), 1u);
    ASSERT_TRUE(second.insertAll(std::vector<Prueba>{Make(2, "b"), Make(3, "c")}));
    EXPECT_EQ(first.readAll<Prueba>().size(), 3u);
    EXPECT_EQ(first.execute("delete from Prueba where Numero = ?", {2}), 1);
    // One row from the first handle and two from the second make three; deleting one leaves two
    // for both.
    EXPECT_EQ(second.readAll<Prueba>().size(), 2u);
}

TEST_F(DatabaseTest, CreatesAMissingDataFolder) {
    // Neither "datos" nor "club" exists yet; opening the database has to make the whole path.
    const auto nested = folder / "datos" / "club" / "quenda.db";
    Database db(nested);
    ASSERT_TRUE(db.IsOpen());
    ASSERT_TRUE(db.ensureTable<Prueba>());
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(DatabaseTest, AFileThatIsNotADatabaseIsNeverOverwritten) {
    const std::string contents = "Esto no es una base de datos, sino un texto de prueba bastante largo.\n";
    {
        std::ofstream out(file, std::ios::binary);
        out << contents;
    }
    // Set up before the database, because the error is logged while it opens.
    LogCapture log;
    Database db(file);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no es una base de datos"));
    EXPECT_FALSE(db.ensureTable<Prueba>());
    EXPECT_FALSE(db.insert(Make(1, "a")));
    // An empty list succeeds on an open database, so this shows that the handle is checked first.
    EXPECT_FALSE(db.insertAll(std::vector<Prueba>{}));
    EXPECT_TRUE(db.readAll<Prueba>().empty());
    // Failure is -1 and not 0, which would mean that no row matched.
    EXPECT_EQ(db.execute("delete from Prueba"), -1);
    EXPECT_EQ(db.update(Make(1, "a")), -1);
    {
        Transaction t(db);
        // The transaction can still be created on a closed database, but it is not active and its
        // commit fails.
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.Commit());
    }
    // After all the refused writes the file must be the same byte for byte.
    EXPECT_EQ(ReadBytes(file), contents);
}

TEST_F(DatabaseTest, AFolderInPlaceOfTheFileFailsWithAnError) {
    // Makes a folder with the very name the database file should have.
    std::filesystem::create_directories(file);
    LogCapture log;
    Database db(file);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Base de datos"));
    EXPECT_TRUE(db.readAll<Prueba>().empty());
}

}  // namespace
