// SPDX-License-Identifier: GPL-3.0-or-later
// Several reads under one lock: they see one state of the file, hold other writers off only
// while the scope lasts, and leave an enclosing transaction alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "support/SqliteCli.h"
#include "platform/db/Transaction.h"

namespace {

using Quenda::Platform::Database;
using Quenda::Platform::ReadTransaction;
using Quenda::Platform::RowReader;
using Quenda::Platform::Transaction;
using Quenda::Testing::TempFolder;

std::int64_t Count(Database& db) {
    std::int64_t count = -1;
    db.select("select count(*) from \"T\"", {}, [&count](RowReader& reader) { reader.Read(count); });
    return count;
}

class ReadTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(reader.execute("create table \"T\"(\"X\" integer)"), 0);
        ASSERT_EQ(reader.execute("insert into \"T\" values (1)"), 1);
    }
    TempFolder folder;
    Database reader{folder / "quenda.db"};
    Database writer{folder / "quenda.db"};
};

TEST_F(ReadTransactionTest, ReadsSeeOneStateAndWritersWaitForTheScope) {
    {
        ReadTransaction snapshot(reader);
        EXPECT_EQ(Count(reader), 1);
        // Another handle cannot commit while the reads hold the file.
        EXPECT_LT(writer.execute("insert into \"T\" values (2)"), 0);
        EXPECT_EQ(Count(reader), 1);
    }
    EXPECT_EQ(writer.execute("insert into \"T\" values (2)"), 1);
    EXPECT_EQ(Count(reader), 2);
}

TEST_F(ReadTransactionTest, InsideATransactionItLeavesItAlone) {
    Transaction transaction(reader);
    ASSERT_TRUE(transaction.IsActive());
    ASSERT_EQ(reader.execute("insert into \"T\" values (3)"), 1);
    {
        ReadTransaction snapshot(reader);
        EXPECT_EQ(Count(reader), 2);
    }
    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(Count(writer), 2);
}

}  // namespace
