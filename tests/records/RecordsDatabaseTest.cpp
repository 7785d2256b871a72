// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "support/SqliteCli.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"
#include "records/UsuarioBasic.h"

namespace {

using Quenda::Models::Entrenamiento;
using Quenda::Models::Lista;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Testing::SqliteCli;
using Quenda::Testing::TempFolder;

class RecordsDatabaseTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Initialised from `folder`, so it has to stay declared after it: members are built in the
    // order of declaration. The tests open the database themselves, since one of them first needs
    // the file written by other means.
    std::filesystem::path file = folder / "quenda.db";
};

// The whole output of `.schema`, compared character by character, line breaks included. SQLite
// adds sqlite_sequence by itself with the first autoincrement table, which is why it stands right
// after Lista. A change to a record's columns, their order or their types has to be made here too.
const char* const ExpectedSchema =
    "CREATE TABLE IF NOT EXISTS \"Lista\"(\"ID\" integer primary key autoincrement not null,\n"
    "\"Nombre\" varchar(140) not null);\n"
    "CREATE TABLE sqlite_sequence(name,seq);\n"
    "CREATE TABLE IF NOT EXISTS \"Usuario\"(\"ID\" integer primary key autoincrement not null,\n"
    "\"ListaID\" integer not null,\n"
    "\"Nombre\" varchar(140) not null,\n"
    "\"Apellido\" varchar(140) not null,\n"
    "\"FechaNac\" varchar(140),\n"
    "\"Sexo\" varchar(1),\n"
    "\"Altura\" integer,\n"
    "\"Peso\" float,\n"
    "\"Equipo\" varchar(140),\n"
    "\"Observacion\" varchar(140));\n"
    "CREATE TABLE IF NOT EXISTS \"Entrenamiento\"(\"ID\" integer primary key autoincrement not null,\n"
    "\"UsuarioID\" integer not null,\n"
    "\"Fecha\" bigint not null,\n"
    "\"TipoSalto\" varchar(140) not null,\n"
    "\"TiempoTotal\" float,\n"
    "\"TiempoContacto\" float,\n"
    "\"TiempoVuelo\" float not null,\n"
    "\"Altura\" float not null,\n"
    "\"Velocidad\" float not null,\n"
    "\"Q\" float,\n"
    "\"Secuencia\" integer default 1,\n"
    "\"IsTest\" integer default False,\n"
    "\"Despegue\" varchar(140),\n"
    "\"Comentario\" varchar(140));\n"
    // The tables' own statements stay as they are; the screens' index comes beside them.
    "CREATE INDEX \"IX_Entrenamiento_UsuarioID_IsTest_Fecha\" on \"Entrenamiento\"(\"UsuarioID\", \"IsTest\", \"Fecha\");\n";

TEST_F(RecordsDatabaseTest, CreatesTheThreeTablesExactlyAsDeclared) {
    // The tables are created in the order the expected schema lists them.
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Lista>());
    ASSERT_TRUE(db.ensureTable<Usuario>());
    ASSERT_TRUE(db.ensureTable<Entrenamiento>());
    // Read through the command line and not through `db`, so the check does not depend on the code
    // it tests.
    EXPECT_EQ(SqliteCli(file, ".schema"), ExpectedSchema);

    // cid|name|type|notnull|dflt_value|pk as SQLite itself reads the declarations (it spells
    // the type integer in capitals).
    EXPECT_EQ(SqliteCli(file, "pragma table_info(\"Usuario\")"),
              "0|ID|INTEGER|1||1\n"
              "1|ListaID|INTEGER|1||0\n"
              "2|Nombre|varchar(140)|1||0\n"
              "3|Apellido|varchar(140)|1||0\n"
              "4|FechaNac|varchar(140)|0||0\n"
              "5|Sexo|varchar(1)|0||0\n"
              "6|Altura|INTEGER|0||0\n"
              "7|Peso|float|0||0\n"
              "8|Equipo|varchar(140)|0||0\n"
              "9|Observacion|varchar(140)|0||0\n");
    // Defaults are listed as they were written in the declaration, so IsTest shows the word False
    // and not 0.
    EXPECT_EQ(SqliteCli(file, "select name, dflt_value from pragma_table_info('Entrenamiento') where dflt_value is not null"),
              "Secuencia|1\nIsTest|False\n");

    // A second run on complete tables changes nothing.
    ASSERT_TRUE(db.ensureTable<Lista>());
    // Calling it again must neither add columns twice nor fail because the index is already there.
    ASSERT_TRUE(db.ensureTable<Usuario>());
    ASSERT_TRUE(db.ensureTable<Entrenamiento>());
    EXPECT_EQ(SqliteCli(file, ".schema"), ExpectedSchema);
}

// Builds a file whose table lacks the two columns and already holds a row, then lets ensureTable
// complete it. The closing count proves that the row was there before the change.
TEST_F(RecordsDatabaseTest, AnOlderJumpTableGainsSecuenciaAndIsTest) {
    ASSERT_EQ(SqliteCli(file,
                        "create table \"Entrenamiento\"(\"ID\" integer primary key autoincrement not null,\n"
                        "\"UsuarioID\" integer not null,\n\"Fecha\" bigint not null,\n"
                        "\"TipoSalto\" varchar(140) not null,\n\"TiempoTotal\" float,\n\"TiempoContacto\" float,\n"
                        "\"TiempoVuelo\" float not null,\n\"Altura\" float not null,\n\"Velocidad\" float not null,\n"
                        "\"Q\" float,\n\"Despegue\" varchar(140),\n\"Comentario\" varchar(140));"
                        "insert into Entrenamiento(UsuarioID, Fecha, TipoSalto, TiempoTotal, TiempoContacto,"
                        " TiempoVuelo, Altura, Velocidad, Q, Despegue, Comentario)"
                        " values (4, 1556956800, 'SQUAT JUMP', 0.5, 0, 0.5, 30.65, 4.9, 0, NULL, '');"
                        "select count(*) from Entrenamiento;"),
              "1\n");
    Database db(file);
    // Adds the missing columns and the index in place; the row from before must come through with
    // its values.
    ASSERT_TRUE(db.ensureTable<Entrenamiento>());
    const auto rows = db.readAll<Entrenamiento>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].UsuarioID, 4);
    EXPECT_EQ(rows[0].TipoSalto, "SQUAT JUMP");
    // The row was written before the column existed, so this 1 comes from the column's default, as
    // does the false of IsTest.
    EXPECT_EQ(rows[0].Secuencia, 1);
    EXPECT_FALSE(rows[0].IsTest);
    // NULL and the empty text were stored apart in the old file and must still be told apart when
    // read.
    EXPECT_EQ(rows[0].Despegue, std::nullopt);
    EXPECT_EQ(rows[0].Comentario, std::optional<std::string>(""));

    // SQLite puts an added column at the end, so here Secuencia and IsTest follow Comentario,
    // while a new file has them before Despegue. Reading columns by their position in the table
    // would mix them up between the two.
    const std::string schema = SqliteCli(file, ".schema Entrenamiento");
    EXPECT_NE(schema.find("\"Comentario\" varchar(140), \"Secuencia\" integer default 1, \"IsTest\" integer default False);"),
              std::string::npos)
        << schema;
    // An older file gains the screens' index beside its table.
    EXPECT_NE(schema.find("CREATE INDEX \"IX_Entrenamiento_UsuarioID_IsTest_Fecha\" on \"Entrenamiento\"(\"UsuarioID\", "
                          "\"IsTest\", \"Fecha\");"),
              std::string::npos)
        << schema;
    // On the second call nothing is missing, so the schema must stay the same to the letter.
    ASSERT_TRUE(db.ensureTable<Entrenamiento>());
    EXPECT_EQ(SqliteCli(file, ".schema Entrenamiento"), schema);
}

TEST_F(RecordsDatabaseTest, RecordsRoundTripWithNullableTexts) {
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Usuario>());
    ASSERT_TRUE(db.ensureTable<Entrenamiento>());

    Usuario ana;
    // There is no list 2 here, nor a Lista table at all. The insert still works because the schema
    // declares no foreign key.
    ana.ListaID = 2;
    ana.Nombre = "Ana";
    ana.Apellido = "Núñez";
    ana.FechaNac = "4/5/2001";
    ana.Sexo = "F";
    ana.Altura = 170;
    ana.Peso = 61.5f;
    // Empty on purpose, while Observacion stays unset: one must be stored as '' and the other as
    // NULL.
    ana.Equipo = "";
    Usuario sinDatos;
    sinDatos.ListaID = 2;
    sinDatos.Nombre = "Luis";
    sinDatos.Apellido = "Paz";
    ASSERT_TRUE(db.insert(ana));
    ASSERT_TRUE(db.insert(sinDatos));
    // quote() writes '' for an empty text and NULL for a missing value; without it both would
    // print as nothing.
    EXPECT_EQ(SqliteCli(file, "select quote(FechaNac), quote(Sexo), quote(Equipo), quote(Observacion) from Usuario"),
              "'4/5/2001'|'F'|''|NULL\nNULL|NULL|NULL|NULL\n");
    const auto usuarios = db.readAll<Usuario>();
    ASSERT_EQ(usuarios.size(), 2u);
    EXPECT_EQ(usuarios[0].ID, 1);
    EXPECT_EQ(usuarios[0].Apellido, "Núñez");
    // 61.5 has an exact binary form, so it can be compared for equality.
    EXPECT_EQ(usuarios[0].Peso, 61.5f);
    EXPECT_EQ(usuarios[0].Equipo, std::optional<std::string>(""));
    EXPECT_EQ(usuarios[0].Observacion, std::nullopt);
    EXPECT_EQ(usuarios[1].Sexo, std::nullopt);
    const auto basic = Quenda::Models::UsuarioBasic::From(usuarios[1]);
    EXPECT_EQ(basic.ID, 2);
    EXPECT_EQ(basic.Nombre, "Luis");
    EXPECT_EQ(basic.Apellido, "Paz");

    // One run as the screens store it: the same athlete and second for the three jumps, with
    // Secuencia counting them.
    std::vector<Entrenamiento> run(3);
    for (int i = 0; i < 3; ++i) {
        run[i].UsuarioID = 1;
        run[i].Fecha = 1556956800;
        run[i].TipoSalto = "DROP JUMP";
        // Flights of 0.40, 0.41 and 0.42 s give each jump its own height and Q, so rows swapped on
        // reading would be noticed.
        run[i].SetMedicion(2, 0.2f, 0.4f + 0.01f * static_cast<float>(i));
        run[i].Secuencia = i + 1;
        run[i].IsTest = true;
        run[i].Despegue = "Con manos";
        run[i].Comentario = "césped";
    }
    // Measures the last jump again with contact 0, which makes its Q 0.3 / 0, an infinity.
    run[2].SetMedicion(2, 0, 0.3f);
    ASSERT_TRUE(db.insertAll(run));
    const auto jumps = db.readAll<Entrenamiento>();
    ASSERT_EQ(jumps.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Keys follow the order of the vector given to insertAll, which lets the loop pair each
        // row with its original.
        EXPECT_EQ(jumps[i].ID, i + 1);
        EXPECT_EQ(jumps[i].Fecha, run[i].Fecha);
        // Floats are compared exactly: SQLite keeps reals in 8 bytes, which hold any float without
        // loss.
        EXPECT_EQ(jumps[i].TiempoVuelo, run[i].TiempoVuelo);
        EXPECT_EQ(jumps[i].Altura, run[i].Altura);
        EXPECT_EQ(jumps[i].Velocidad, run[i].Velocidad);
        EXPECT_EQ(jumps[i].Q, run[i].Q);  // the infinite Q of a contact time 0 survives too
        EXPECT_EQ(jumps[i].Secuencia, i + 1);
        EXPECT_TRUE(jumps[i].IsTest);
        EXPECT_EQ(jumps[i].Despegue, run[i].Despegue);
        EXPECT_EQ(jumps[i].Comentario, run[i].Comentario);
    }
    // IsTest has to be stored as the integer 1 and not as a text, because the queries compare the
    // column with numbers.
    EXPECT_EQ(SqliteCli(file, "select typeof(Fecha), typeof(IsTest), IsTest from Entrenamiento limit 1"),
              "integer|integer|1\n");
}

TEST_F(RecordsDatabaseTest, ListaRendersItsIdAndName) {
    Lista lista;
    // This key serves the text alone. Inserting the record does not keep it: the database gives
    // the first row key 1, as the last check shows.
    lista.ID = 3;
    lista.Nombre = "Juveniles";
    EXPECT_EQ(lista.ToString(), "ID: 3 | Nombre: Juveniles");
    Database db(file);
    ASSERT_TRUE(db.ensureTable<Lista>());
    ASSERT_TRUE(db.insert(lista));
    ASSERT_EQ(db.readAll<Lista>().size(), 1u);
    EXPECT_EQ(db.readAll<Lista>()[0].ToString(), "ID: 1 | Nombre: Juveniles");
}

}  // namespace
