// Data sources: the count/event state machine, database data sources over a
// data set (ranges, bookmarks, missing data set) and the Qt SQL adapter.
#include "report/data/memory_data_set.h"
#include "report/data/report_components.h"
#include "report/data/sql_query_data_set.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace lum;

namespace {

// Opens the dataset, reads one field from the data set it walks at each record until IsEof, then
// closes it; the caller passes that same data set as data.
QStringList walk(TfrDataset& ds, ReportDataSet& data, const QString& field) {
    QStringList out;
    ds.Open();
    for (ds.First(); !ds.IsEof(); ds.Next()) out.append(data.fieldValue(field).toString());
    ds.Close();
    return out;
}

// Builds a single column "N" holding 1..n; for example, numbers(3) gives the rows 1, 2, 3.
MemoryDataSet numbers(int n) {
    MemoryDataSet d;
    d.columns = {QStringLiteral("N")};
    for (int i = 1; i <= n; ++i) d.rows.append({ExprValue(i)});
    return d;
}

}  // namespace

TEST(UserDataset, CountsRecordsAndLetsTheWindowDecideTheEnd) {
    TfrUserDataset ds;
    EXPECT_FALSE(ds.IsEof());  // reLast without an event never ends by itself
    // With reCount and a count of 0, the dataset is already at its end right after First.
    ds.RangeEnd = reCount;
    ds.RangeEndCount = 0;
    ds.First();
    EXPECT_TRUE(ds.IsEof());
    // With a count of 2, First sets RecNo to 0, and each Next adds one; at RecNo 2 the count is
    // reached and IsEof turns true, after one OnFirst and two OnNext events.
    ds.RangeEndCount = 2;
    int firsts = 0, nexts = 0;
    ds.OnFirst = [&](TfrDataset*) { ++firsts; };
    ds.OnNext = [&](TfrDataset*) { ++nexts; };
    ds.First();
    EXPECT_EQ(ds.RecNo(), 0);
    ds.Next();
    EXPECT_FALSE(ds.IsEof());
    ds.Next();
    EXPECT_TRUE(ds.IsEof());
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(nexts, 2);
    // OnCheckEOF gets the computed end flag and may overwrite it; here it turns the true at RecNo
    // 2 into false.
    ds.OnCheckEOF = [](TfrDataset*, bool& eof) { eof = !eof; };
    EXPECT_FALSE(ds.IsEof());
}

TEST(DBDataSet, WalksTheDataSetWithinItsRange) {
    MemoryDataSet data = numbers(4);
    TfrDBDataSet ds(QStringLiteral("frDBDataSet1"));
    ds.DataSet = &data;
    // With the default range, all four rows are walked, and "n" finds column "N", so field names
    // ignore case.
    EXPECT_EQ(walk(ds, data, QStringLiteral("n")), QStringList({"1", "2", "3", "4"}));

    // From the current record on, and back to it afterwards.
    data.open();
    // This moves the data set to its third row, position 2 counted from zero, before the range is
    // changed.
    data.first();
    data.next();
    data.next();
    ds.RangeBegin = rbCurrent;
    EXPECT_EQ(walk(ds, data, QStringLiteral("N")), QStringList({"3", "4"}));
    // After the walk, the data set is back at the record it started from.
    EXPECT_EQ(data.position(), 2);

    // Only the current record.
    ds.RangeBegin = rbCurrent;
    ds.RangeEnd = reCurrent;
    EXPECT_EQ(walk(ds, data, QStringLiteral("N")), QStringList({"3"}));
    EXPECT_EQ(data.position(), 2);
}

// Opening with no DataSet set throws EDSError, whose message carries the component's own name.
TEST(DBDataSet, WithoutADataSetItRaisesNamingItself) {
    TfrDBDataSet ds(QStringLiteral("frDBDataSet7"));
    try {
        ds.Open();
        FAIL() << "no error";
    } catch (const EDSError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to open dataset frDBDataSet7"));
    }
}

TEST(DBDataSet, WalksTheDataSetOfItsLinkAndKeepsTheTwoExclusive) {
    MemoryDataSet own = numbers(1);
    MemoryDataSet linked = numbers(3);
    TDataSource link(&linked);
    TfrDBDataSet ds(QStringLiteral("frDBDataSet1"));
    // Setting a DataSource clears DataSet; dataSet() then returns the linked source's data set.
    ds.SetDataSet(&own);
    ds.SetDataSource(&link);
    EXPECT_EQ(ds.DataSet, nullptr);
    EXPECT_EQ(ds.dataSet(), &linked);
    EXPECT_EQ(walk(ds, linked, QStringLiteral("N")), QStringList({"1", "2", "3"}));

    // A link without a data set leaves the data source without one.
    TDataSource empty;
    // The link now has no data set, so Open throws as if none were set.
    ds.SetDataSource(&empty);
    EXPECT_THROW(ds.Open(), EDSError);
    // An empty link keeps the data set; naming a data set drops the link.
    ds.SetDataSource(nullptr);
    ds.SetDataSet(&own);
    // Clearing the link does not clear a DataSet set before it.
    ds.SetDataSource(nullptr);
    EXPECT_EQ(ds.dataSet(), &own);
    ds.SetDataSource(&link);
    // Setting a DataSet clears the DataSource, so only `own` is walked.
    ds.SetDataSet(&own);
    EXPECT_EQ(ds.DataSource, nullptr);
    EXPECT_EQ(walk(ds, own, QStringLiteral("N")), QStringList({"1"}));
}

TEST(ReportComponentsTest, FindsComponentsOfTheOwnerAndOfNamedForms) {
    ReportComponents own(QStringLiteral("OwnForm"));
    ReportComponents other(QStringLiteral("OtherForm"));
    TfrUserDataset a(QStringLiteral("frUserDataset1"));
    TfrDBDataSet b(QStringLiteral("frDBDataSet1"));
    MemoryDataSet data = numbers(1);
    b.DataSet = &data;
    own.addDataSource(&a);
    other.addDataSource(&b);
    other.addDataSet(QStringLiteral("Query1"), &data);
    // Lookups ignore case and search only the owner's components, unless the name is qualified as
    // "Form.Name"; an unknown form gives nullptr.
    EXPECT_EQ(FindDataSourceByName(&own, QStringLiteral("FRUSERDATASET1")), &a);
    EXPECT_EQ(FindDataSourceByName(&own, QStringLiteral("frDBDataSet1")), nullptr);
    EXPECT_EQ(FindDataSourceByName(&own, QStringLiteral("OtherForm.frDBDataSet1")), &b);
    EXPECT_EQ(FindDataSetByName(&own, QStringLiteral("OtherForm.Query1")), &data);
    // Asked for a data set by a data source's name, the lookup gives that source's data set.
    EXPECT_EQ(FindDataSetByName(&other, QStringLiteral("frDBDataSet1")), &data);
    EXPECT_EQ(FindDataSourceByName(&own, QStringLiteral("NoForm.x")), nullptr);
}

// Three clients in an SQLite database in memory; the third has a picture.
class SqlQueryDataSetTest : public ::testing::Test {
protected:
    // A named connection is used so the default connection stays untouched; ":memory:" gives each
    // test a new, empty database.
    void SetUp() override {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery setup(db);
        ASSERT_TRUE(setup.exec(QStringLiteral("CREATE TABLE t (CureNo INTEGER, Name TEXT, Pic BLOB)")));
        ASSERT_TRUE(setup.exec(
            QStringLiteral("INSERT INTO t VALUES (1, '山田', NULL), (2, '佐藤', NULL), (3, '鈴木', x'0102')")));
    }
    // Removing the connection by name after each test lets the next SetUp add it again.
    void TearDown() override { QSqlDatabase::removeDatabase(kConnection); }

    // A data set over `sql`, prepared and not run.
    static SqlQueryDataSet dataSet(const QString& sql) {
        // The query is only prepared; running it is left to the data set or its caller.
        QSqlQuery q(QSqlDatabase::database(kConnection));
        q.prepare(sql);
        return SqlQueryDataSet(std::move(q));
    }

    static inline const QString kConnection = QStringLiteral("report_ds_test");
};

TEST_F(SqlQueryDataSetTest, WalksTheRowsTheFilterLetsThroughWithBookmarks) {
    SqlQueryDataSet data = dataSet(QStringLiteral("SELECT CureNo, Name, Pic FROM t ORDER BY CureNo"));
    // The filter drops CureNo 2, so the walk sees only rows 1 and 3.
    data.rowFilter = [](const QSqlRecord& r) { return r.value(0).toInt() != 2; };
    TfrDBDataSet ds(QStringLiteral("frDBDataSet1"));
    ds.DataSet = &data;
    EXPECT_EQ(walk(ds, data, QStringLiteral("name")), QStringList({"山田", "鈴木"}));
    EXPECT_TRUE(data.hasField(QStringLiteral("cureno")));
    EXPECT_FALSE(data.hasField(QStringLiteral("Nothing")));
    data.first();
    // The bookmark is taken on row 1; next then skips the filtered row and lands on row 3, whose
    // Pic holds the two bytes 01 02.
    const QVariant mark = data.bookmark();
    data.next();
    EXPECT_EQ(data.fieldValue(QStringLiteral("CureNo")).toInt(), 3);
    EXPECT_EQ(data.blobBytes(QStringLiteral("Pic")), QByteArray("\x01\x02", 2));
    data.gotoBookmark(mark);
    EXPECT_EQ(data.fieldValue(QStringLiteral("CureNo")).toInt(), 1);
    EXPECT_TRUE(data.fieldValue(QStringLiteral("Pic")).isNull());
    // Blob detection ignores case in the field name, like the other lookups.
    EXPECT_TRUE(data.isBlobField(QStringLiteral("pic")));
    EXPECT_FALSE(data.isBlobField(QStringLiteral("Name")));
    data.close();
}

// The columns are found once a name is asked of a run query; a name asked
// before the query runs (by open or by its caller), or after it closed, is
// not taken as missing for good.
TEST_F(SqlQueryDataSetTest, FindsItsFieldsOnceTheQueryRunsAndAgainAfterItClosed) {
    SqlQueryDataSet data = dataSet(QStringLiteral("SELECT Name, CureNo FROM t ORDER BY CureNo"));
    // Before the query runs, a field is reported missing and its value is null.
    EXPECT_FALSE(data.hasField(QStringLiteral("Name")));
    EXPECT_TRUE(data.fieldValue(QStringLiteral("Name")).isNull());
    ASSERT_TRUE(data.query().exec());  // run by its caller
    data.open();
    data.first();
    // The names are asked twice, and the second round must give the same answers as the first,
    // once the columns have been found.
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_TRUE(data.hasField(QStringLiteral("Name")));
        EXPECT_TRUE(data.hasField(QStringLiteral("NAME")));
        EXPECT_FALSE(data.hasField(QStringLiteral("Pic")));
        EXPECT_EQ(data.fieldValue(QStringLiteral("cureno")).toInt(), 1);
        EXPECT_EQ(data.fieldValue(QStringLiteral("Name")).toString(), QStringLiteral("山田"));
    }
    data.next();
    EXPECT_EQ(data.fieldValue(QStringLiteral("CureNo")).toInt(), 2);
    data.close();
    // After close, the field is missing again; reopening finds it once more and starts at row 1.
    EXPECT_FALSE(data.hasField(QStringLiteral("Name")));
    data.open();
    EXPECT_TRUE(data.hasField(QStringLiteral("Name")));
    EXPECT_EQ(data.fieldValue(QStringLiteral("Name")).toString(), QStringLiteral("山田"));
    data.close();
}
