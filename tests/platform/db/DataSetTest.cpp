/*
 * Checks the life of a record in a data set: the order of events through insert, edit, post,
 * cancel and delete, the error texts and the state a failure leaves behind, the limits of
 * navigation, and how values and field objects behave. HookEvents sends the events of a data set,
 * its data source and the Nombre field to one list, so a test can compare a whole sequence at
 * once, and LoggingDataSet adds the moment of writing to that list. Tests that hook in after some
 * steps, or clear the list, compare only what the last call caused. The remaining tests use data
 * sets directly and look at state, values and messages.
 */
#include "DbTestData.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"

#include <QChildEvent>
#include <QCoreApplication>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A client data set that logs the moment its rows are written.
class LoggingDataSet : public TClientDataSet
{
public:
    // Null until a test sets it, and rows are then written without being logged. That way the rows
    // loaded by OpenArticulos stay out of the log.
    QStringList *log = nullptr;

protected:
    // Logs before passing the row on, so the entry marks the start of the write and is there even
    // if the base class throws.
    QList<Variant> InternalPost(const TRecord *record, const QList<Variant> &values) override
    {
        if (log) *log << QStringLiteral("write");
        return TClientDataSet::InternalPost(record, values);
    }
};

// Names the four states these tests expect. Other states share one name, so an unexpected one
// still shows up as a difference in the log.
QString StateName(TDataSetState s)
{
    switch (s) {
    case TDataSetState::dsInactive: return QStringLiteral("Inactive");
    case TDataSetState::dsBrowse: return QStringLiteral("Browse");
    case TDataSetState::dsEdit: return QStringLiteral("Edit");
    case TDataSetState::dsInsert: return QStringLiteral("Insert");
    default: return QStringLiteral("Other");
    }
}

// Hooks every data-set, field and data-source event of `ds` into `log`.
void HookEvents(TDataSet &ds, TDataSource &src, QStringList &log)
{
    // Builds one handler per event name. The handler keeps the list by reference and the name as a
    // pointer, which stays good because the names are string literals.
    auto note = [&log](const char *name) { return [&log, name](TDataSet *) { log << QString::fromLatin1(name); }; };
    ds.BeforeInsert = note("BeforeInsert");
    ds.AfterInsert = note("AfterInsert");
    ds.BeforeEdit = note("BeforeEdit");
    ds.AfterEdit = note("AfterEdit");
    ds.BeforePost = note("BeforePost");
    ds.AfterPost = note("AfterPost");
    ds.BeforeCancel = note("BeforeCancel");
    ds.AfterCancel = note("AfterCancel");
    ds.BeforeDelete = note("BeforeDelete");
    ds.AfterDelete = note("AfterDelete");
    ds.BeforeScroll = note("BeforeScroll");
    ds.AfterScroll = note("AfterScroll");
    ds.OnNewRecord = note("OnNewRecord");
    // Connected before its handlers are set, so the log does not start with whatever connecting
    // reports.
    src.SetDataSet(&ds);
    src.OnStateChange = [&log, &src](QObject *) { log << QStringLiteral("StateChange:") + StateName(src.State()); };
    src.OnDataChange = [&log](QObject *, TField *f) {
        log << QStringLiteral("DataChange:") + (f ? f->FieldName() : QStringLiteral("-"));
    };
    src.OnUpdateData = [&log](QObject *) { log << QStringLiteral("UpdateData"); };
    // The handlers are tied to the field object found now. The data set must already have its
    // fields, as an unknown name raises an error, and a field made later would not be hooked.
    TField *nombre = ds.FieldByName(QStringLiteral("Nombre"));
    nombre->OnValidate = [&log](TField *f) { log << QStringLiteral("Validate:") + f->AsString(); };
    nombre->OnChange = [&log](TField *f) { log << QStringLiteral("Change:") + f->AsString(); };
}

TEST(DataSetEditCycle, InsertSetPostRunEventsInPlatformOrder)
{
    LoggingDataSet ds;
    OpenArticulos(ds);
    TDataSource src;
    QStringList log;
    HookEvents(ds, src, log);
    ds.log = &log;
    // Replaces the handler HookEvents has just set, so it must log the same name itself before it
    // fills in the code.
    ds.OnNewRecord = [&log](TDataSet *d) {
        log << QStringLiteral("OnNewRecord");
        d->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(9);
    };

    ds.Insert();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Broca"));
    ds.Post();

    // The code set in OnNewRecord announces its own change ahead of the one for the whole record;
    // it has no Validate or Change entry because only Nombre has those handlers. On posting,
    // UpdateData comes before BeforePost, so controls can hand over their text before the checks,
    // and the row is written while the data set is still in insert state.
    const QStringList expected{
        "BeforeInsert", "BeforeScroll", "StateChange:Insert", "OnNewRecord", "DataChange:Codigo",
        "DataChange:-", "AfterInsert", "AfterScroll",
        "Validate:Broca", "Change:Broca", "DataChange:Nombre",
        "UpdateData", "BeforePost", "write", "StateChange:Browse", "DataChange:-", "AfterPost"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Broca");
    EXPECT_EQ(ds.RecordCount(), 5);
}

// Values set in OnNewRecord count as defaults and not as the user's work, so Modified stays false.
// Moving away then drops the new record and the count stays at four, whereas a record the user
// changed is posted by the same kind of move.
TEST(DataSetEditCycle, OnNewRecordValuesDoNotMarkTheRecordModified)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.OnNewRecord = [](TDataSet *d) { d->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(9); };
    ds.Append();
    EXPECT_FALSE(ds.Modified());
    // an unmodified insert is cancelled, not posted, when the data set is moved
    ds.First();
    EXPECT_EQ(ds.RecordCount(), 4);
}

TEST(DataSetEditCycle, CancelOfEditRestoresStoredValues)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TDataSource src;
    QStringList log;
    HookEvents(ds, src, log);
    ds.Edit();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Otro"));
    // Drops the entries of the edit itself, so only those of Cancel are compared. An edit is
    // cancelled on its own row, hence no scroll events in the list.
    log.clear();
    ds.Cancel();
    EXPECT_EQ(log, (QStringList{"BeforeCancel", "StateChange:Browse", "DataChange:-", "AfterCancel"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tornillo");
}

TEST(DataSetEditCycle, CancelOfInsertScrollsBackToThePreviousRecord)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Next(); // on "Tuerca"
    TDataSource src;
    QStringList log;
    HookEvents(ds, src, log);
    // Insert leaves row 2 for a new record, which makes cancelling it a move back. That is why
    // scroll events appear here and not when an edit is cancelled, and why the cursor must end on
    // Tuerca and not on the first row.
    ds.Insert();
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(7);
    log.clear();
    ds.Cancel();
    EXPECT_EQ(log, (QStringList{"BeforeCancel", "BeforeScroll", "StateChange:Browse", "DataChange:-",
                                "AfterCancel", "AfterScroll"}));
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tuerca");
}

// Deletes row 2, and the row that takes its place, Arandela, becomes current. The data set is in
// browse before and after, so no state change is logged.
TEST(DataSetEditCycle, DeleteRunsEventsAndLandsOnTheNextRow)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Next();
    TDataSource src;
    QStringList log;
    HookEvents(ds, src, log);
    ds.Delete();
    EXPECT_EQ(log, (QStringList{"BeforeDelete", "BeforeScroll", "DataChange:-", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Arandela");
    EXPECT_EQ(ds.RecordCount(), 3);
}

// Deletes the even codes and steps over the others. Delete already brings the next row under the
// cursor, so Next runs only when nothing was deleted; calling both would skip a row. Code 4 is the
// last row, so Eof has to become true through Delete alone.
TEST(DataSetEditCycle, DeletingEveryRowInALoopEndsAtEof)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.First();
    // Stops the loop after ten rounds, so a data set that never reached Eof would give a failed
    // check and not a test that hangs.
    int guard = 0;
    while (!ds.Eof() && guard++ < 10) {
        if (ds.FieldByName(QStringLiteral("Codigo"))->AsInteger() % 2 == 0) ds.Delete();
        else ds.Next();
    }
    EXPECT_EQ(Column(ds, QStringLiteral("Codigo")), (QStringList{"1", "3"}));
}

// Abort throws EAbort, which leaves Delete before the row is removed. Code that calls Delete has
// to expect this exception as well as database errors.
TEST(DataSetEditCycle, SilentAbortInBeforeDeleteKeepsTheRow)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.BeforeDelete = [](TDataSet *) { Abort(); };
    try {
        ds.Delete();
        FAIL() << "Delete went on";
    } catch (const EAbort &e) {
        EXPECT_EQ(e.Message(), "Operation aborted");
    }
    EXPECT_EQ(ds.RecordCount(), 4);
}

TEST(DataSetErrors, PlatformTextsInTheirSituations)
{
    TClientDataSet ds;
    DefineArticulos(ds);
    // Must be set on the definition before CreateDataSet, which makes the fields from the
    // definitions.
    ds.FieldDefs()[0].Required = true;
    ds.CreateDataSet();

    // Runs one step and returns the text of its database error, or an empty string if it raised
    // none. Exceptions of other types pass through and fail the test.
    auto messageOf = [](const std::function<void()> &f) -> QString {
        try {
            f();
        } catch (const EDatabaseError &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf([&] { ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("x")); }),
              "Dataset not in edit or insert mode");
    EXPECT_EQ(messageOf([&] { ds.Post(); }), "Dataset not in edit or insert mode");
    // There must be no row yet for this text, so it is checked before the Append below.
    EXPECT_EQ(messageOf([&] { ds.Delete(); }), "Cannot perform this operation on an empty dataset");
    ds.Append();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Sin código"));
    EXPECT_EQ(messageOf([&] { ds.Post(); }), "Field 'Codigo' must have a value");
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert); // the user's values stay to be completed
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Sin código");
    // Once a display label is set, the message shows it in place of the field name: 'Codigo'
    // becomes 'Código'.
    ds.FieldByName(QStringLiteral("Codigo"))->SetDisplayLabel(QStringLiteral("Código"));
    EXPECT_EQ(messageOf([&] { ds.Post(); }), "Field 'Código' must have a value");
    // Leaves insert state without storing the incomplete record, so the steps below start from
    // browse.
    ds.Cancel();
    EXPECT_EQ(messageOf([&] { ds.FieldByName(QStringLiteral("NoExiste")); }), "Field 'NoExiste' not found");

    ds.SetReadOnly(true);
    EXPECT_EQ(messageOf([&] { ds.Append(); }), "Cannot modify a read-only dataset");
    ds.Close();
    EXPECT_EQ(messageOf([&] { ds.First(); }), "Cannot perform this operation on a closed dataset");
}

// Code 2 already belongs to Tuerca, so the unique index refuses the row. EXPECT_THROW checks only
// the type; the inner try compares the text and throws again for it. The data set stays in insert
// state, so the code can be corrected and posted again.
TEST(DataSetErrors, KeyViolationOnAUniqueIndex)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.AddIndex(QStringLiteral("PorCodigo"), QStringLiteral("Codigo"), TIndexOption::ixUnique);
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(2);
    EXPECT_THROW(
        {
            try {
                ds.Post();
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.Message(), "Key violation");
                throw;
            }
        },
        EDatabaseError);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
}

// The handler chooses what becomes of a failed post. With daAbort the database error reaches the
// caller as a silent EAbort, and the single call shows that the post was not tried again.
TEST(DataSetErrors, OnPostErrorMayAbortSilently)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Append();
    int calls = 0;
    ds.OnPostError = [&calls](TDataSet *, EDatabaseError &, TDataAction &action) {
        ++calls;
        action = TDataAction::daAbort;
    };
    EXPECT_THROW(ds.Post(), EAbort); // Codigo is required
    EXPECT_EQ(calls, 1);
}

// A text the field type cannot take and the exact message it must raise. The message quotes the
// text and not the field, so the field name here serves only to make the column.
struct ConversionCase
{
    const char *field;
    TFieldType type;
    const char *text;
    const char *message;
};

class DataSetConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(DataSetConversion, BadTextRaisesThePlatformTextAndLeavesTheBuffer)
{
    const ConversionCase c = GetParam();
    TClientDataSet ds;
    ds.FieldDefs().Add(QString::fromLatin1(c.field), c.type);
    ds.CreateDataSet();
    TField *f = ds.Fields()[0];
    int validated = 0;
    f->OnValidate = [&validated](TField *) { ++validated; };
    ds.Append();
    // Writing null runs OnValidate once, which proves that the handler is connected. Only then
    // does an unchanged count after the bad text mean something.
    f->SetValue(Variant::null());
    ASSERT_EQ(validated, 1);
    try {
        f->SetAsString(QString::fromUtf8(c.text));
        FAIL() << "no error for " << c.text;
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(f->IsNull());
    EXPECT_EQ(validated, 1); // the handler never saw the bad value
}

// The texts fail for different reasons. '1,5' has a fraction, which a whole number cannot hold;
// '1.234,5' has a thousands separator; 31 February and 25:00 have the right form but do not exist.
// Date, time and date with time each have a message of their own.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataSetConversion,
    ::testing::Values(
        ConversionCase{"Entero", TFieldType::ftInteger, "12a", "'12a' is not a valid integer value"},
        ConversionCase{"Corto", TFieldType::ftSmallint, "1,5", "'1,5' is not a valid integer value"},
        ConversionCase{"Real", TFieldType::ftFloat, "1.234,5", "'1.234,5' is not a valid floating point value"},
        ConversionCase{"Fecha", TFieldType::ftDateTime, "31/02/2024", "'31/02/2024' is not a valid date and time"},
        ConversionCase{"Dia", TFieldType::ftDate, "hoy", "'hoy' is not a valid date"},
        ConversionCase{"Hora", TFieldType::ftTime, "25:00", "'25:00' is not a valid time"},
        ConversionCase{"Activo", TFieldType::ftBoolean, "quizá", "'quizá' is not a valid boolean value"}));

// 40000 is a proper integer but lies above 32767, so this is a database error and not a conversion
// error. The message names the field and both limits, and the field stays null.
TEST(DataSetConversionRange, SmallintOutOfRangeNamesTheAllowedRange)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Linea"), TFieldType::ftSmallint);
    ds.CreateDataSet();
    ds.Append();
    try {
        ds.Fields()[0]->SetAsInteger(40000);
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "40000 is not a valid value for field 'Linea'. The allowed range is -32768 to 32767");
    }
    EXPECT_TRUE(ds.Fields()[0]->IsNull());
}

// Inside OnValidate the field already reads as the new value, so the handler can judge -5
// directly. Throwing there brings back the stored 10 and leaves the record unmodified.
TEST(DataSetValidate, RaisingOnValidateKeepsTheOldValueAndSeesTheNewOne)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    TField *importe = ds.FieldByName(QStringLiteral("Importe"));
    double seen = 0;
    importe->OnValidate = [&seen](TField *f) {
        seen = f->AsFloat();
        if (f->AsFloat() < 0) throw EDatabaseError(QStringLiteral("Importe negativo"));
    };
    ds.Edit();
    EXPECT_THROW(importe->SetAsFloat(-5), EDatabaseError);
    EXPECT_EQ(seen, -5);
    EXPECT_EQ(importe->AsFloat(), 10);
    EXPECT_FALSE(ds.Modified());
}

TEST(DataSetNavigation, BofEofAndRecNo)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    // Moving back from the first row is no error; the cursor simply stays on row 1.
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
    // MoveBy returns the rows really moved, not the number asked for: 2 from row 1 to row 3, then
    // 1 out of 10, because row 4 is the last.
    EXPECT_EQ(ds.MoveBy(2), 2);
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_FALSE(ds.Bof());
    EXPECT_EQ(ds.MoveBy(10), 1); // stops on the last row and says so
    EXPECT_TRUE(ds.Eof());
    ds.Next();
    EXPECT_EQ(ds.RecNo(), 4);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    ds.SetRecNo(2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Tuerca");
}

// With no rows both ends are true at once, so a loop that runs until Eof does nothing. RecNo is
// -1, moving does no harm, and fields read as null instead of raising an error.
TEST(DataSetNavigation, EmptyDataSetIsBofAndEof)
{
    TClientDataSet ds;
    DefineArticulos(ds);
    ds.CreateDataSet();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.Eof());
    ds.Next();
    EXPECT_EQ(ds.RecNo(), -1);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Nombre"))->IsNull());
}

// There is no row to edit, so Edit starts a new one. Code that calls Edit must not take for
// granted that the state is then dsEdit.
TEST(DataSetNavigation, EditOfAnEmptyDataSetInserts)
{
    TClientDataSet ds;
    DefineArticulos(ds);
    ds.CreateDataSet();
    ds.Edit();
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
}

// Next posts the pending 11 before it leaves the row. Back on that row OldValue is 11 as well,
// since it gives the stored value and the post has replaced it.
TEST(DataSetNavigation, MovingWhileEditingPostsTheChanges)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Edit();
    ds.FieldByName(QStringLiteral("Importe"))->SetAsFloat(11);
    ds.Next();
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Importe"))->AsFloat(), 11);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Importe"))->OldValue().toDouble(), 11);
}

// One name gives a plain value; names joined by semicolons give or take an array in the same order
// as the names. Fields can be written only in edit or insert state, hence the Edit before the
// assignment.
TEST(DataSetFieldValues, SingleAndArrayAccess)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    EXPECT_EQ(ds.FieldValues(QStringLiteral("Nombre")).toString(), "Tornillo");
    const Variant both = ds.FieldValues(QStringLiteral("Codigo;Nombre"));
    ASSERT_TRUE(both.isArray());
    EXPECT_EQ(both[0].toInt(), 1);
    EXPECT_EQ(both[1].toString(), "Tornillo");
    ds.Edit();
    ds.SetFieldValues(QStringLiteral("Nombre;Importe"), Variant::fromArray({Variant("Perno"), Variant(1.5)}));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->AsString(), "Perno");
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Importe"))->AsFloat(), 1.5);
}

// Until the post the field has two values: the new text in the edited record and the stored one
// through OldValue.
TEST(DataSetFieldValues, OldValueDuringEdit)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Edit();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Nuevo"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nombre"))->OldValue().toString(), "Tornillo");
    EXPECT_TRUE(ds.Modified());
}

// Text beyond the defined size is cut without an error, so ABCDE in a field of size 3 is kept as
// ABC.
TEST(DataSetFieldValues, StringFieldCutsAtItsSize)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftString, 3);
    ds.CreateDataSet();
    ds.Append();
    ds.Fields()[0]->SetAsString(QStringLiteral("ABCDE"));
    EXPECT_EQ(ds.Fields()[0]->AsString(), "ABC");
}

// Empty text means no value for a number field, which becomes null, but for a string field it is a
// value like any other, so Nombre does not become null.
TEST(DataSetFieldValues, EmptyTextClearsNumbersButNotTexts)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.Edit();
    ds.FieldByName(QStringLiteral("Importe"))->SetAsString(QString());
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QString());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Importe"))->IsNull());
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("Nombre"))->IsNull());
}

TEST(DataSetFields, PersistentFieldsKeepTheirObjectsAcrossReopen)
{
    TClientDataSet ds;
    ds.setObjectName(QStringLiteral("Table1"));
    auto *codigo = new TIntegerField(&ds);
    codigo->SetFieldName(QStringLiteral("Codigo"));
    codigo->SetDataSet(&ds);
    auto *nombre = new TStringField(&ds);
    nombre->SetFieldName(QStringLiteral("Nombre"));
    nombre->SetSize(10);
    nombre->SetDataSet(&ds);
    // Nothing was added to FieldDefs, so the two fields declared above are what the data set is
    // made from.
    ds.CreateDataSet();
    EXPECT_EQ(ds.FieldCount(), 2);
    EXPECT_EQ(ds.FindField(QStringLiteral("nombre")), nombre);
    // The component name joins the data set's object name and the field name. FieldNo counts from
    // 1, so the second field is number 2.
    EXPECT_EQ(nombre->Name(), "Table1Nombre");
    EXPECT_EQ(nombre->FieldNo(), 2);
    ds.Close();
    // Closing keeps declared fields, so pointers to them remain good for the next opening.
    EXPECT_EQ(ds.FieldCount(), 2);
    EXPECT_TRUE(nombre->IsNull()); // a closed data set reads nulls
}

// The fields a data set makes from its columns are its children under the data set's name and
// their own, found as any other component; a child added to it afterwards is still announced.
TEST(DataSetFields, FieldsMadeFromColumnsAreChildrenFoundByTheirNames)
{
    class Observador : public QObject
    {
    public:
        QList<QObject *> llegados;

    protected:
        bool eventFilter(QObject *, QEvent *e) override
        {
            // This event type is delivered as a QChildEvent, which makes the cast valid. Only the
            // pointer is kept, since a child is announced while it may still be under
            // construction.
            if (e->type() == QEvent::ChildAdded)
                llegados << static_cast<QChildEvent *>(e)->child();
            // False lets the event go on to the data set, so watching changes nothing.
            return false;
        }
    };
    // Events reach their objects only with an application.
    int argc = 1;
    // QCoreApplication refers to argc and argv for as long as it exists. As locals declared before
    // it, they are destroyed after it.
    char nombrePrograma[] = "db_tests";
    char *argv[] = {nombrePrograma, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // A program may have only one application object, so one is made here only if none exists yet.
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    QObject form;
    // Owned by the form, which deletes it at the end of the test. The field search below also
    // starts from the form and has to go down through the data set.
    auto *ds = new TClientDataSet(&form);
    ds->setObjectName(QStringLiteral("Articulo"));
    Observador observador;
    ds->installEventFilter(&observador);
    OpenArticulos(*ds);
    for (const char *nombre : {"Codigo", "Nombre", "Importe", "Fecha"}) {
        SCOPED_TRACE(nombre);
        TField *f = ds->FieldByName(QString::fromLatin1(nombre));
        EXPECT_EQ(f->parent(), ds);
        EXPECT_EQ(f->objectName(), QStringLiteral("Articulo") + QString::fromLatin1(nombre));
        EXPECT_EQ(form.findChild<TField *>(QStringLiteral("Articulo") + QString::fromLatin1(nombre)), f);
    }
    // Forgets what was announced while opening; the next check is about a field added by hand
    // afterwards.
    observador.llegados.clear();
    auto *calculado = new TStringField(ds);
    EXPECT_EQ(observador.llegados, QList<QObject *>{calculado});
    delete calculado;
}

// Fields found by name again and again, more names in turn than are kept as found lately,
// asked with the same texts and with copies of them: each name finds its field, also after
// fields were renamed, moved and removed since it was last found.
TEST(DataSetFields, NamesAskedInTurnFollowRenamesMovesAndRemovals)
{
    TClientDataSet ds;
    QList<TField *> campos;
    for (int i = 0; i < 12; ++i) {
        auto *f = new TFloatField(&ds);
        // Gives Importe00 to Importe11: names of the same length that differ only in their last
        // two digits.
        f->SetFieldName(QStringLiteral("Importe%1").arg(i, 2, 10, QLatin1Char('0')));
        f->SetDataSet(&ds);
        campos << f;
    }
    // Copies the names now, so the expected ones do not change when a field is renamed below.
    const QStringList nombres = [&] {
        QStringList n;
        for (TField *f : campos) n << f->FieldName();
        return n;
    }();
    // Goes through all names three times. The second round asks with a copy that has its own
    // memory, so a field must be found by the text and not by the address of the string.
    const auto buscarTodos = [&](const QString &paso) {
        SCOPED_TRACE(paso.toStdString());
        for (int vuelta = 0; vuelta < 3; ++vuelta)
            for (int i = 0; i < campos.size(); ++i) {
                const QString copia = QString(nombres[i].constData(), nombres[i].size());
                EXPECT_EQ(ds.FindField(vuelta == 1 ? copia : nombres[i]), campos[i]) << nombres[i].toStdString();
            }
    };
    ds.CreateDataSet();
    buscarTodos(QStringLiteral("opened"));
    // Fills the first three fields only, in field order, so Importe01 receives the second value.
    ds.AppendRecord({Variant(12.5), Variant(-181.50), Variant(2.5)});
    EXPECT_EQ(ds.FindField(QStringLiteral("Importe01"))->AsFloat(), -181.50);

    ds.Close();
    campos[3]->SetFieldName(QStringLiteral("Descuento"));
    EXPECT_EQ(ds.FindField(nombres[3]), nullptr);
    EXPECT_EQ(ds.FindField(QStringLiteral("Descuento")), campos[3]);
    // The old name goes back on, because buscarTodos compares each field with the names saved at
    // the start.
    campos[3]->SetFieldName(nombres[3]);
    campos[10]->SetIndex(0);
    campos[0]->SetIndex(11);
    delete campos[5];
    // A different object under the same name. The list has to be updated too, as it holds the
    // fields that buscarTodos expects.
    campos[5] = new TFloatField(&ds);
    campos[5]->SetFieldName(nombres[5]);
    campos[5]->SetDataSet(&ds);
    ds.CreateDataSet();
    buscarTodos(QStringLiteral("renamed, moved and made again"));
    ds.Close();
    // This entry of the list points to a deleted field from here on, so buscarTodos must not run
    // again; the last checks use only the saved names.
    delete campos[7];
    EXPECT_EQ(ds.FindField(nombres[7]), nullptr);
    EXPECT_EQ(ds.FindField(nombres[8]), campos[8]);
}

// Names are compared without regard to case, so CODIGO clashes with Codigo. The refusal comes when
// the field joins the data set, not when it is named, since a field on its own has nothing to
// clash with.
TEST(DataSetFields, DuplicateFieldNameIsRefused)
{
    TClientDataSet ds;
    auto *a = new TIntegerField(&ds);
    a->SetFieldName(QStringLiteral("Codigo"));
    a->SetDataSet(&ds);
    auto *b = new TIntegerField(&ds);
    b->SetFieldName(QStringLiteral("CODIGO"));
    EXPECT_THROW(b->SetDataSet(&ds), EDatabaseError);
}

} // namespace
