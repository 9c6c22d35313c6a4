/*
 * Exercises how a data set finds, filters, marks and shows its rows: locate and lookup searches,
 * filter texts, bookmarks and the selection built on them, disabled controls, data links, and
 * calculated or lookup fields. Most tests start from the four articles OpenArticulos loads, with
 * Codigo 1 to 4 and the first row current, so codes and row numbers agree until a test adds,
 * deletes or hides rows. The steps inside a test depend on their order, because a search, move or
 * post leaves the cursor where the next check begins. TMitades stands apart as a small data set
 * that holds only half of its rows at a time and must reread to reach the others.
 */
#include "DbTestData.h"

#include "platform/db/BookmarkList.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Without options a search compares the whole value and its case, so "tuerca" misses Tuerca and
// "Cla" misses Clavo. Each option relaxes one of those two demands.
TEST(DataSetLocate, OptionsAndArrays)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    EXPECT_FALSE(ds.Locate(QStringLiteral("Nombre"), Variant("tuerca")));
    EXPECT_TRUE(ds.Locate(QStringLiteral("Nombre"), Variant("tuerca"), TLocateOption::loCaseInsensitive));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Locate(QStringLiteral("Nombre"), Variant("Cla")));
    EXPECT_TRUE(ds.Locate(QStringLiteral("Nombre"), Variant("Cla"), TLocateOption::loPartialKey));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 4);
    // Several key fields take an array with one value per name, and one row has to match them all.
    // 3 with Arandela is row 3, while 3 with Tuerca mixes the values of two rows and finds
    // nothing.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Codigo;Nombre"), Variant::fromArray({Variant(3), Variant("Arandela")})));
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_FALSE(ds.Locate(QStringLiteral("Codigo;Nombre"), Variant::fromArray({Variant(3), Variant("Tuerca")})));
    EXPECT_EQ(ds.RecNo(), 3); // a failed search does not move
    // a text key on a number field is read as a number
    EXPECT_TRUE(ds.Locate(QStringLiteral("Importe"), Variant("20")));
    EXPECT_EQ(ds.RecNo(), 2);
}

// The appended row is given only a Codigo, so its Nombre stays null. Going back to the first row
// before the search means that the null key really has to move the cursor to reach code 5.
TEST(DataSetLocate, NullKeyFindsNullValues)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(5);
    ds.Post();
    ds.First();
    EXPECT_TRUE(ds.Locate(QStringLiteral("Nombre"), Variant::null()));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 5);
}

// The searches a keyed table runs on the rows a statement loaded for a unique key.
class TSearchedDataSet : public TClientDataSet
{
public:
    using TDataSet::LocateFirstLoaded;
    using TDataSet::LocateUnique;
};

// The two searches must look the same to event handlers. Each data set starts on its last row and
// runs one search for the same record, as row 1 holds Codigo 1; then the events, the position and
// the Bof and Eof flags are compared.
TEST(DataSetLocate, TheFirstLoadedRowIsFoundAsAUniqueLocateFindsIt)
{
    QStringList log;
    const auto hook = [&log](TSearchedDataSet &ds) {
        ds.BeforeScroll = [&log](TDataSet *) { log << QStringLiteral("BeforeScroll"); };
        ds.AfterScroll = [&log](TDataSet *d) { log << QStringLiteral("AfterScroll:%1").arg(d->RecNo()); };
    };
    TSearchedDataSet located;
    OpenArticulos(located);
    located.Last();
    // Hooked only after Last, so the log holds the events of the search and not those of getting
    // into position.
    hook(located);
    ASSERT_TRUE(located.LocateUnique(QStringLiteral("Codigo"), Variant(1)));
    // Takes the entries and leaves the log empty in one step. Both data sets write to this same
    // list, so the second run would otherwise be compared with the events of both.
    const QStringList byLocate = std::exchange(log, {});

    TSearchedDataSet first;
    OpenArticulos(first);
    first.Last();
    hook(first);
    ASSERT_TRUE(first.LocateFirstLoaded());
    EXPECT_EQ(log, byLocate);
    EXPECT_EQ(first.RecNo(), located.RecNo());
    EXPECT_EQ(first.Bof(), located.Bof());
    EXPECT_EQ(first.Eof(), located.Eof());
    EXPECT_EQ(first.FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Tornillo"));

    // A filter that leaves the first row out: that row is not the one found, and nothing moves.
    first.SetFilter(QStringLiteral("Codigo > 1"));
    first.SetFiltered(true);
    first.Last();
    // Cleared after Last has put the cursor on code 4, so an unwanted move by the failing search
    // would show both in the log and in the current row.
    log.clear();
    EXPECT_FALSE(first.LocateFirstLoaded());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(first.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 4);
}

// Lookup reads values of other rows while the cursor stays on row 2, where Next left it. One
// result field gives a plain value, several names give an array in the order of the names, and a
// key that matches no row gives null instead of an error.
TEST(DataSetLookup, ReturnsValuesWithoutMoving)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Next();
    EXPECT_EQ(ds.Lookup(QStringLiteral("Codigo"), Variant(3), QStringLiteral("Nombre")).toString(), "Arandela");
    const Variant pair = ds.Lookup(QStringLiteral("Codigo"), Variant(4), QStringLiteral("Nombre;Importe"));
    EXPECT_EQ(pair[0].toString(), "Clavo");
    EXPECT_EQ(pair[1].toDouble(), 40);
    EXPECT_TRUE(ds.Lookup(QStringLiteral("Codigo"), Variant(99), QStringLiteral("Nombre")).isNull());
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tuerca");
}

TEST(DataSetFilter, FilterTextAndOnFilterRecordTogether)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    // Codes 2, 3 and 4 pass the amount test, and NOT then takes out Clavo, which is code 4. That
    // leaves 2 and 3 once the filter is turned on.
    ds.SetFilter(QStringLiteral("Importe >= 20 AND NOT (Nombre = 'Clavo')"));
    EXPECT_EQ(ds.RecordCount(), 4); // not filtered yet
    ds.SetFiltered(true);
    EXPECT_EQ(Column(ds, QStringLiteral("Codigo")), (QStringList{"2", "3"}));
    // The handler is set while filtering is already on and takes effect without turning it off and
    // on again. A row must pass both the text and the handler: the text lets 2 and 3 through, the
    // handler drops 3.
    ds.SetOnFilterRecord([](TDataSet *d, bool &accept) {
        accept = d->FieldByName(QStringLiteral("Codigo"))->AsInteger() != 3;
    });
    EXPECT_EQ(Column(ds, QStringLiteral("Codigo")), (QStringList{"2"}));
    // Turning filtering off suspends the text and the handler together; neither has to be cleared
    // to get the four rows back.
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 4);
}

// One filter text and the codes of the rows it must let through, joined by commas in data set
// order. An empty list of codes means that no row passes.
struct FilterCase
{
    const char *filter;
    bool caseInsensitive;
    const char *codes;
};

class DataSetFilterText : public ::testing::TestWithParam<FilterCase>
{
};

// The fifth row has a code and nothing else, which lets the cases tell a null from a plain
// mismatch. It passes Codigo <> 2, but it passes neither Nombre LIKE 'T%' nor its NOT form, so the
// latter gives 3,4 and not 3,4,5.
TEST_P(DataSetFilterText, SelectsTheRows)
{
    const FilterCase c = GetParam();
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(5);
    ds.Post();
    if (c.caseInsensitive) ds.SetFilterOptions(TFilterOption::foCaseInsensitive);
    ds.SetFilter(QString::fromUtf8(c.filter));
    ds.SetFiltered(true);
    EXPECT_EQ(Column(ds, QStringLiteral("Codigo")).join(','), QString::fromLatin1(c.codes)) << c.filter;
}

// A few cases go beyond plain comparison. A trailing asterisk after = matches by the beginning, so
// 'Tor*' finds Tornillo. Quoted numbers may carry a decimal comma, so '19,9' and '20,1' enclose
// the 20 of code 2, while an unquoted number uses a point. A field name may also stand in square
// brackets.
INSTANTIATE_TEST_SUITE_P(
    Expressions, DataSetFilterText,
    ::testing::Values(
        FilterCase{"Codigo = 2", false, "2"},
        FilterCase{"Codigo <> 2", false, "1,3,4,5"},
        FilterCase{"Codigo > 2 OR Codigo < 2", false, "1,3,4,5"},
        FilterCase{"Nombre LIKE 'T%'", false, "1,2"},
        FilterCase{"Nombre LIKE '%o'", false, "1,4"},
        FilterCase{"Nombre NOT LIKE 'T%'", false, "3,4"},
        FilterCase{"Nombre = 'tuerca'", false, ""},
        FilterCase{"Nombre = 'tuerca'", true, "2"},
        FilterCase{"Nombre LIKE 't%'", true, "1,2"},
        FilterCase{"Nombre = 'Tor*'", false, "1"},
        FilterCase{"Nombre IS NULL", false, "5"},
        FilterCase{"Nombre IS NOT NULL AND Importe < 30", false, "1,2"},
        FilterCase{"(Importe >= '19,9') AND (Importe <= '20,1')", false, "2"},
        FilterCase{"[Importe] > 25.5", false, "3,4"}));

// Three different faults: a missing operand, a field the data set does not have, and a quote left
// open. The error comes from SetFilter itself, before filtering is turned on, so a caller learns
// of a bad text when assigning it.
TEST(DataSetFilter, MalformedOrUnknownFieldIsRefused)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("Codigo = ")), EDatabaseError);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("NoHay = 1")), EDatabaseError);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("Nombre = 'abierta")), EDatabaseError);
    EXPECT_EQ(ds.Filter(), QString()); // the old filter stays
}

// The limit of 35 shows codes 1, 2 and 3. Raising the first to 99 takes it out of the view at the
// post, so two rows remain and the cursor lands on the following one, code 2, instead of staying
// on a hidden row.
TEST(DataSetFilter, PostedRowThatNoLongerMatchesLeavesTheView)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.SetFilter(QStringLiteral("Importe < 35"));
    ds.SetFiltered(true);
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(99);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 2);
}

// Rows posted or deleted before and after a bookmark was first checked: the id index built
// on demand follows both.
TEST(DataSetBookmarks, FollowRowsPostedAndDeletedAroundTheirChecks)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(5);
    ds.Post();
    const TBookmark antes = ds.GetBookmark();
    // Checked before the next row is posted, so what this check built has to take in a row that
    // arrives later.
    EXPECT_TRUE(ds.BookmarkValid(antes));
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(6);
    ds.Post();
    const TBookmark despues = ds.GetBookmark();
    EXPECT_TRUE(ds.BookmarkValid(despues));
    ds.GotoBookmark(antes);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 5);
    // Deletes the row that GotoBookmark just made current. Only its own bookmark dies: despues
    // still reaches code 6, although that row has moved from position 6 to position 5.
    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(antes));
    EXPECT_TRUE(ds.BookmarkValid(despues));
    ds.GotoBookmark(despues);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 6);
}

// A bookmark stands for a row and not for a position. Once the first two rows are gone, Arandela
// and Clavo are rows 1 and 2 instead of 3 and 4, and their bookmarks still reach them.
TEST(DataSetBookmarks, SurviveDeletesOfOtherRows)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.SetRecNo(3);
    const TBookmark arandela = ds.GetBookmark();
    ds.SetRecNo(4);
    const TBookmark clavo = ds.GetBookmark();
    // Negative because Arandela comes before Clavo in the data set.
    EXPECT_LT(ds.CompareBookmarks(arandela, clavo), 0);
    ds.First();
    // The next row becomes current after a delete, so two calls in a row take out codes 1 and 2
    // without any move between them.
    ds.Delete();
    ds.Delete();
    EXPECT_TRUE(ds.BookmarkValid(arandela));
    ds.GotoBookmark(clavo);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Clavo");
    ds.GotoBookmark(arandela);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Arandela");
    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(arandela));
    // BookmarkValid answers false for a deleted row, while going to it throws. Code that cannot be
    // sure its row still exists has to ask first.
    EXPECT_THROW(ds.GotoBookmark(arandela), EDatabaseError);
    // An empty bookmark marks no row and is not valid, yet two empty ones compare as equal instead
    // of raising an error.
    EXPECT_FALSE(ds.BookmarkValid(TBookmark()));
    EXPECT_EQ(ds.CompareBookmarks(TBookmark(), TBookmark()), 0);
}

// Row 4 is selected before row 2, yet Items(0) is row 2: the list keeps the order of the data set
// and not the order of selection.
TEST(DataSetBookmarks, MultiSelectionKeepsDataSetOrderAndDeletes)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TBookmarkList selected(&ds);
    ds.SetRecNo(4);
    selected.SetCurrentRowSelected(true);
    ds.SetRecNo(2);
    selected.SetCurrentRowSelected(true);
    selected.SetCurrentRowSelected(true); // twice is once
    ASSERT_EQ(selected.Count(), 2);
    ds.GotoBookmark(selected.Items(0));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_TRUE(selected.CurrentRowSelected());
    // Removes the selected rows, codes 2 and 4, from the data set and empties the list with them,
    // so no bookmark of a deleted row stays selected.
    selected.Delete();
    EXPECT_EQ(Column(ds, QStringLiteral("Codigo")), (QStringList{"1", "3"}));
    EXPECT_EQ(selected.Count(), 0);
}

// Holds one half of the numbers 1 … 10 at a time, giving each number the id it had before,
// as a data set that reads its rows in windows does.
class TMitades : public TDataSet
{
public:
    // Half 0 holds 1 to 5 and half 1 holds 6 to 10. The half must be stored before Open, because
    // InternalOpen picks its rows by it, and Close must come first so that opening reads again.
    void LeerMitad(int mitad)
    {
        m_mitad = mitad;
        Close();
        Open();
    }
    int Numero() const { return FieldByName(QStringLiteral("N"))->AsInteger(); }
    // Counts the openings, which lets a test tell a move among the rows held from one that had to
    // read the other half.
    int lecturas = 0;

protected:
    // Makes the five rows of the current half and gives each number the id it had in earlier
    // readings. Without that, a bookmark taken before the halves were swapped would match no row
    // once its half came back.
    void InternalOpen() override
    {
        ++lecturas;
        // Runs at each opening, so the old definitions go first; otherwise N would be defined a
        // second time.
        FieldDefs().Clear();
        FieldDefs().Add(QStringLiteral("N"), TFieldType::ftInteger);
        QList<qint64> ids;
        // For half 1 this runs from 6 to 10. The ids are gathered in the same order as the rows,
        // as the list handed over below carries no numbers to pair them by.
        for (int n = m_mitad * 5 + 1; n <= m_mitad * 5 + 5; ++n) {
            AddRecordValues({Variant(n)});
            ids << m_idDe.value(n, 0);
        }
        // A number not read before has 0 in this list. The ids are therefore copied back from the
        // records after the call, so the map holds what the records really carry.
        ReassignRecordIds(ids);
        for (const auto &r : Records()) m_idDe.insert(r->Values[0].toInt(), r->Id);
    }
    // Searches the map backwards, from id to number. Numbers start at 1, so 0 can mean that the id
    // is unknown. A row counts as valid once its half has been read, whether or not that half is
    // held now.
    bool InternalBookmarkValid(qint64 id) const override { return m_idDe.key(id, 0) != 0; }
    // Finds the number behind the id and reads the half it belongs to: 3 gives (3 - 1) / 5 = 0 and
    // 7 gives 6 / 5 = 1, with the border between 5 (4 / 5 = 0) and 6 (5 / 5 = 1). The reading
    // restores the ids, so the wanted one is among the records on return. An unknown id returns
    // false before anything is closed.
    bool InternalGotoBookmark(qint64 id) override
    {
        const int n = m_idDe.key(id, 0);
        if (n == 0) return false;
        LeerMitad((n - 1) / 5);
        return true;
    }

private:
    int m_mitad = 0;
    // Number to record id, kept through closing and opening. It has an entry for each number read
    // so far, not just for those held.
    QHash<int, qint64> m_idDe;
};

// Takes 7 from row 2 of the second half and 3 from row 3 of the first, then goes back and forth
// between them, counting readings to see when the other half was really fetched.
TEST(DataSetBookmarks, RowsNotHeldAreAskedToTheDataSetThatKnowsThem)
{
    TMitades ds;
    ds.LeerMitad(1);
    ds.SetRecNo(2);
    const TBookmark siete = ds.GetBookmark();
    ds.LeerMitad(0);
    ds.SetRecNo(3);
    const TBookmark tres = ds.GetBookmark();
    TBookmarkList seleccion(&ds);
    seleccion.SetCurrentRowSelected(true);
    ds.LeerMitad(1);
    // a row of the other half: valid, and reached by reading its half
    EXPECT_TRUE(ds.BookmarkValid(tres));
    const int antes = ds.lecturas;
    ds.GotoBookmark(tres);
    EXPECT_EQ(ds.Numero(), 3);
    EXPECT_EQ(ds.lecturas, antes + 1);
    EXPECT_TRUE(seleccion.CurrentRowSelected());
    // a row held is reached without reading
    ds.GotoBookmark(tres);
    EXPECT_EQ(ds.lecturas, antes + 1);
    // 7 is in the other half, so this swaps the halves again. The selection holds only the
    // bookmark of 3 and must not claim the new current row.
    ds.GotoBookmark(siete);
    EXPECT_EQ(ds.Numero(), 7);
    EXPECT_FALSE(seleccion.CurrentRowSelected());
    // an id nobody gave is neither valid nor reached
    TBookmark ajena(int(sizeof(qint64)), '\0');
    // The bookmark has the size of a real record id, so it is turned down for the id it carries
    // and not for its length.
    ajena[0] = char(99);
    EXPECT_FALSE(ds.BookmarkValid(ajena));
    EXPECT_THROW(ds.GotoBookmark(ajena), EDatabaseError);
    EXPECT_EQ(ds.Numero(), 7);
}

// Calls to DisableControls are counted: two of them need two calls to EnableControls. The four
// edits, posts and moves of the loop reach the data source as a single data change, sent by the
// last enable.
TEST(DataSetControls, DisableControlsBatchesIntoOneRefresh)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TDataSource src;
    src.SetDataSet(&ds);
    int changes = 0, states = 0;
    src.OnDataChange = [&changes](QObject *, TField *) { ++changes; };
    src.OnStateChange = [&states](QObject *) { ++states; };
    int scrolls = 0;
    ds.AfterScroll = [&scrolls](TDataSet *) { ++scrolls; };
    ds.DisableControls();
    ds.DisableControls();
    while (!ds.Eof()) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(ds.FieldByName(QStringLiteral("Importe"))->AsFloat() * 2);
        ds.Post();
        ds.Next();
    }
    ds.EnableControls();
    EXPECT_EQ(changes, 0); // still disabled once
    ds.EnableControls();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(states, 0); // browse before and after
    EXPECT_GT(scrolls, 0); // the data set's own events still run
    EXPECT_FALSE(ds.ControlsDisabled());
}

// A dash in the log is a data change that names no field, meaning the record as a whole. Next
// sends one, Edit sends another, and the write then names Importe.
TEST(DataSetControls, DataSourceReportsScrollsAndFieldChanges)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TDataSource src;
    src.SetDataSet(&ds);
    QStringList seen;
    src.OnDataChange = [&seen](QObject *, TField *f) { seen << (f ? f->FieldName() : QStringLiteral("-")); };
    ds.Next();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(1);
    EXPECT_EQ(seen, (QStringList{"-", "-", "Importe"}));
    // A disabled source reports itself inactive although the data set is still in edit mode, and
    // it passes nothing on: the write of 2 leaves the log at three entries.
    src.SetEnabled(false);
    EXPECT_EQ(src.State(), TDataSetState::dsInactive);
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(2);
    EXPECT_EQ(seen.size(), 3);
}

TEST(DataSetControls, AutoEditThroughTheDataSource)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TDataSource src;
    src.SetDataSet(&ds);
    TFieldDataLink link;
    link.SetFieldName(QStringLiteral("Nombre"));
    link.SetDataSource(&src);
    int refreshes = 0;
    // Set after the link is connected, so refreshes caused by connecting it are not counted.
    link.OnDataChange = [&refreshes] { ++refreshes; };
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(refreshes, 1); // the record went into edit mode
    link.Field()->SetAsString(QStringLiteral("Perno"));
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(3); // another field: no refresh of this link
    EXPECT_EQ(refreshes, 2);
    ds.Cancel();
    // Cancel has brought the data set back to browse, so Edit would have to start a new edit here.
    // With AutoEdit off the link may not do that and returns false.
    src.SetAutoEdit(false);
    EXPECT_FALSE(link.Edit());
}

// A field link follows the changes of its own field, named in any case, and of no other: not
// another field of its data set, nor a field of the same name of another data set.
TEST(DataSetControls, FieldLinkFollowsOnlyItsOwnField)
{
    TClientDataSet ds, otro;
    OpenArticulos(ds);
    OpenArticulos(otro);
    TDataSource src;
    src.SetDataSet(&ds);
    TFieldDataLink link;
    link.SetFieldName(QStringLiteral("NOMBRE"));
    link.SetDataSource(&src);
    int refreshes = 0;
    link.OnDataChange = [&refreshes] { ++refreshes; };
    ds.Edit();
    // Starting the edit refreshes the link by itself, so the later checks count from here and not
    // from zero.
    const int tras = refreshes;
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Perno"));
    EXPECT_EQ(refreshes, tras + 1);
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(12.5);
    EXPECT_EQ(refreshes, tras + 1);
    // A change of the other data set's field reaches this link only through its own source.
    src.DataEvent(TDataEvent::deFieldChange, otro.FieldByName(QStringLiteral("Nombre")));
    // The field of the other data set has the same name and came through this link's own source,
    // and still nothing was refreshed. The link must therefore tell fields apart by more than
    // their names.
    EXPECT_EQ(refreshes, tras + 1);
    src.DataEvent(TDataEvent::deFieldChange, ds.FieldByName(QStringLiteral("nombre")));
    EXPECT_EQ(refreshes, tras + 2);
    ds.Cancel();
}

// A field link's field is the one its data set holds under the link's name now: after the
// data set is closed and made again, its fields moved, renamed or taken out, or the link
// named another field.
TEST(DataSetControls, FieldLinkFindsTheFieldItsDataSetHoldsNow)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TDataSource src;
    src.SetDataSet(&ds);
    TFieldDataLink link;
    link.SetFieldName(QStringLiteral("Nombre"));
    link.SetDataSource(&src);
    // The steps run in this order and each starts from what the last one left: "named back" has to
    // undo "renamed" before later steps can look for Nombre again. The text is printed when a
    // check fails, to say which step it was.
    const struct
    {
        const char *paso;
        std::function<void()> hacer;
    } pasos[] = {
        {"opened", [] {}},
        {"closed", [&] { ds.Close(); }},
        {"made again", [&] { ds.CreateDataSet(); }},
        {"moved first", [&] { ds.FieldByName(QStringLiteral("Nombre"))->SetIndex(0); }},
        {"another field moved before it", [&] { ds.Fields().last()->SetIndex(0); }},
        {"renamed", [&] { ds.FieldByName(QStringLiteral("Nombre"))->SetFieldName(QStringLiteral("Titulo")); }},
        {"named back", [&] { ds.FieldByName(QStringLiteral("Titulo"))->SetFieldName(QStringLiteral("Nombre")); }},
        {"the link names another field", [&] { link.SetFieldName(QStringLiteral("Codigo")); }},
        {"the link names it in capitals", [&] { link.SetFieldName(QStringLiteral("NOMBRE")); }},
        {"the link names it again", [&] { link.SetFieldName(QStringLiteral("Nombre")); }},
        {"closed and made again", [&] { ds.Close(); ds.CreateDataSet(); AddArticulo(ds, 5, QStringLiteral("Perno"), 50); }},
    };
    // The expected field comes from the data set itself and is null when no field has the name, as
    // after the rename. The link is asked twice per step, so that an answer it may keep from the
    // first call is checked as well.
    for (const auto &p : pasos) {
        p.hacer();
        EXPECT_EQ(link.Field(), ds.FindField(link.FieldName())) << p.paso;
        EXPECT_EQ(link.Field(), ds.FindField(link.FieldName())) << p.paso;
    }
    // The last step made the data set again with Perno as its only row, so the value has to be
    // read through the new field object.
    EXPECT_EQ(link.Field()->AsString(), QStringLiteral("Perno"));

    // A declared field taken out of its data set, and another put in under its name.
    TClientDataSet propio;
    auto *nombre = new TStringField(&propio);
    nombre->SetFieldName(QStringLiteral("Nombre"));
    nombre->SetSize(20);
    nombre->SetDataSet(&propio);
    src.SetDataSet(&propio);
    EXPECT_EQ(link.Field(), nombre);
    // Taking a field out of its data set does not destroy it. The object lives on without a data
    // set and is deleted further down.
    nombre->SetDataSet(nullptr);
    EXPECT_EQ(link.Field(), nullptr);
    auto *otro = new TStringField(&propio);
    otro->SetFieldName(QStringLiteral("Nombre"));
    otro->SetDataSet(&propio);
    EXPECT_EQ(link.Field(), otro);
    // Deleting a field also takes it out of its data set, so the link must answer null afterwards
    // and not hand out a pointer to a dead object.
    delete otro;
    EXPECT_EQ(link.Field(), nullptr);
    delete nombre;
    // propio is declared after src and so destroyed before it. The source is back on ds by then.
    src.SetDataSet(&ds);
    EXPECT_EQ(link.Field(), ds.FindField(QStringLiteral("Nombre")));
}

// ConIVA is computed by the handler, as Importe times 1.21. NombreFamilia comes from the other
// data set: the row's Familia is searched there, and the Descripcion of the row found is the
// value.
TEST(DataSetCalcFields, CalculatedAndLookupFields)
{
    TClientDataSet familias;
    familias.FieldDefs().Add(QStringLiteral("Familia"), TFieldType::ftString, 5);
    familias.FieldDefs().Add(QStringLiteral("Descripcion"), TFieldType::ftString, 30);
    familias.CreateDataSet();
    familias.AppendRecord({Variant("F1"), Variant("Ferretería")});
    familias.AppendRecord({Variant("F2"), Variant("Pintura")});

    TClientDataSet ds;
    auto *codigo = new TIntegerField(&ds);
    codigo->SetFieldName(QStringLiteral("Codigo"));
    codigo->SetDataSet(&ds);
    auto *familia = new TStringField(&ds);
    familia->SetFieldName(QStringLiteral("Familia"));
    familia->SetDataSet(&ds);
    auto *importe = new TFloatField(&ds);
    importe->SetFieldName(QStringLiteral("Importe"));
    importe->SetDataSet(&ds);
    auto *conIva = new TFloatField(&ds);
    conIva->SetFieldName(QStringLiteral("ConIVA"));
    conIva->SetFieldKind(TFieldKind::fkCalculated);
    conIva->SetDataSet(&ds);
    auto *nombreFamilia = new TStringField(&ds);
    nombreFamilia->SetFieldName(QStringLiteral("NombreFamilia"));
    nombreFamilia->SetFieldKind(TFieldKind::fkLookup);
    nombreFamilia->SetLookupDataSet(&familias);
    nombreFamilia->SetKeyFields(QStringLiteral("Familia"));
    nombreFamilia->SetLookupKeyFields(QStringLiteral("Familia"));
    nombreFamilia->SetLookupResultField(QStringLiteral("Descripcion"));
    nombreFamilia->SetDataSet(&ds);
    int calcs = 0;
    ds.OnCalcFields = [&](TDataSet *) {
        ++calcs;
        conIva->SetAsFloat(importe->AsFloat() * 1.21);
    };
    ds.CreateDataSet();
    // Values are given for the three data fields only, as the other two are derived. F2 exists
    // among the families and F9 does not, which covers both results of the lookup.
    ds.AppendRecord({Variant(1), Variant("F2"), Variant(100.0)});
    ds.AppendRecord({Variant(2), Variant("F9"), Variant(10.0)});
    ds.First();
    EXPECT_DOUBLE_EQ(conIva->AsFloat(), 121.0);
    EXPECT_EQ(nombreFamilia->AsString(), "Pintura");
    ds.Next();
    EXPECT_TRUE(nombreFamilia->IsNull()); // no such family
    // a calculated field cannot be written outside OnCalcFields' state... but data fields can
    ds.Edit();
    importe->SetAsFloat(200);
    EXPECT_DOUBLE_EQ(conIva->AsFloat(), 242.0); // AutoCalcFields recalculates on change
    familia->SetAsString(QStringLiteral("F1"));
    // The lookup follows its key within the edit, before anything is posted.
    EXPECT_EQ(nombreFamilia->AsString(), "Ferretería");
    ds.SetAutoCalcFields(false);
    // With automatic calculation off, writing 300 does not run the handler. ConIVA catches up only
    // after the post, as 300 * 1.21 = 363.
    const int before = calcs;
    importe->SetAsFloat(300);
    EXPECT_EQ(calcs, before);
    ds.Post();
    EXPECT_DOUBLE_EQ(conIva->AsFloat(), 363.0); // recalculated when the record is read again
    // a data field written inside OnCalcFields is refused
    ds.OnCalcFields = [&](TDataSet *) { importe->SetAsFloat(1); };
    // The handler runs when a row is read, so its error comes out of First, the call that caused
    // the reading.
    EXPECT_THROW(ds.First(), EDatabaseError);
}

// Between BeginReadRecord and EndReadRecord the fields and RecNo answer for the row asked for,
// calculated values included: row 2 gives 5 * 2 = 10. Afterwards row 1 is back with 1 * 2 = 2. The
// calls belong in pairs, since the first leaves the data set reading the other row until the
// second.
TEST(DataSetCalcFields, GridsReadOtherRowsWithTheirCalculatedValues)
{
    TClientDataSet ds;
    auto *importe = new TFloatField(&ds);
    importe->SetFieldName(QStringLiteral("Importe"));
    importe->SetDataSet(&ds);
    auto *doble = new TFloatField(&ds);
    doble->SetFieldName(QStringLiteral("Doble"));
    doble->SetCalculated(true);
    doble->SetDataSet(&ds);
    ds.OnCalcFields = [&](TDataSet *) { doble->SetAsFloat(importe->AsFloat() * 2); };
    ds.CreateDataSet();
    ds.AppendRecord({Variant(1.0)});
    ds.AppendRecord({Variant(5.0)});
    ds.First();
    ds.BeginReadRecord(2);
    EXPECT_EQ(doble->AsFloat(), 10);
    EXPECT_EQ(ds.RecNo(), 2);
    ds.EndReadRecord();
    EXPECT_EQ(doble->AsFloat(), 2);
    EXPECT_EQ(ds.RecNo(), 1);
}

} // namespace

namespace {

// Nothing is reported while the controls are disabled. The enable then finds edit where there was
// browse, so it sends a state change first and one data change after it. A batch that ends in the
// state it began with sends only the data change.
TEST(DataSetControls, EnableControlsReportsAStateChangeThatHappenedMeanwhile)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TDataSource src;
    src.SetDataSet(&ds);
    QStringList seen;
    src.OnStateChange = [&seen, &src](QObject *) { seen << QStringLiteral("state %1").arg(int(src.State())); };
    src.OnDataChange = [&seen](QObject *, TField *) { seen << QStringLiteral("data"); };
    ds.DisableControls();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(5);
    EXPECT_TRUE(seen.isEmpty());
    ds.EnableControls();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("state %1").arg(int(TDataSetState::dsEdit)), "data"}));
}

TEST(DataSetFilter, DeeplyNestedOrPathologicalTextsAreRefusedNotFatal)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    // 5000 opening parentheses are matched by 5000 closing ones, so the text is balanced and can
    // only be refused for its depth. A parser that calls itself once per parenthesis could use up
    // the stack on such input.
    const QString deep = QString(5000, QLatin1Char('(')) + QStringLiteral("Codigo = 1") + QString(5000, QLatin1Char(')'));
    EXPECT_THROW(ds.SetFilter(deep), EDatabaseError);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("Codigo = = 1")), EDatabaseError);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("Codigo IS 1")), EDatabaseError);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("[Codigo = 1")), EDatabaseError);
    // The syntax is valid, so SetFilter accepts it. The failure comes later and as a conversion
    // error, so callers of SetFiltered have another exception type to expect.
    ds.SetFilter(QStringLiteral("Fecha > 'ayer'"));
    EXPECT_THROW(ds.SetFiltered(true), EConvertError); // the text is read as a date when rows are tested
}

} // namespace
