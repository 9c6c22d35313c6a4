/*
 * Drives TDBEdit with simulated keys and data set moves and checks both directions of its binding:
 * from field to box (format, length, alignment, empty dates, memos) and from box to field. Typing
 * puts the data set in edit state, but the field keeps its old value until Enter, UpdateRecord or
 * Post writes the pending text. Except for the mask conversion test, the tests run on the
 * ControlesDatos fixture, whose first record holds Tornillo and 1234.5 and whose second holds
 * Tuerca and 20.
 */
#include "DBPrueba.h"

#include "platform/db/NumericFields.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBEditMask.h"
#include "platform/rtl/DateTime.h"

#include <functional>


using DBEdit = ControlesDatos;

TEST_F(DBEdit, ShowsTheFieldsDisplayTextAndFollowsTheRecord)
{
    // In the format the comma and the point mark thousands and decimals whatever the current
    // separators are, so 1234.5 comes out as 1.234,50.
    qobject_cast<TFloatField *>(Campo("Importe"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Importe"));
    EXPECT_EQ(edit.text(), "1.234,50");
    ds->Next();
    EXPECT_EQ(edit.text(), "20,00");
    edit.SetDataField(QStringLiteral("Nombre"));
    EXPECT_EQ(edit.text(), "Tuerca");
    EXPECT_EQ(edit.maxLength(), 20);
    // A name the data set lacks does not raise: the box goes empty and read-only.
    edit.SetDataField(QStringLiteral("NoExiste"));
    EXPECT_EQ(edit.text(), "");
    EXPECT_TRUE(edit.isReadOnly());
}

// A float's box shown again shows what the field gives now: the same number again, with
// another precision, decimal separator, money flag, format or text handler in between, or
// another number of the same text.
TEST_F(DBEdit, AFloatShownAgainFollowsItsFormatAndTheSettings)
{
    auto *importe = qobject_cast<TFloatField *>(Campo("Importe"));
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Importe"));
    // The steps are cumulative and their order matters: a setting stays until a later step undoes
    // it. The last steps remove the format and the handler, and the checks after the loop count on
    // the plain 1234,5.
    const struct
    {
        const char *cambio;
        std::function<void()> hacer;
        // Expected texts for the first and the second record. With precision 2, 1234.5 keeps two
        // significant digits and becomes 1,2E3, while 20 already fits. The handler goes through
        // AsInteger, so 1234.5 shows as [1235].
        const char *primera, *segunda;
    } pasos[] = {
        {"nothing", [] {}, "1234,5", "20"},
        {"a point as decimal separator", [] { FormatSettings.DecimalSeparator = QLatin1Char('.'); }, "1234.5", "20"},
        {"the comma again", [] { FormatSettings.DecimalSeparator = QLatin1Char(','); }, "1234,5", "20"},
        {"precision 2", [importe] { importe->SetPrecision(2); }, "1,2E3", "20"},
        {"precision 15", [importe] { importe->SetPrecision(15); }, "1234,5", "20"},
        {"money", [importe] { importe->SetCurrency(true); }, "1.234,50 €", "20,00 €"},
        {"no money, a display format", [importe] { importe->SetCurrency(false); importe->SetDisplayFormat(QStringLiteral("0.000")); },
         "1234,500", "20,000"},
        {"no format", [importe] { importe->SetDisplayFormat(QString()); }, "1234,5", "20"},
        {"a text handler", [importe] { importe->OnGetText = [](TField *f, QString &t, bool) { t = QStringLiteral("[%1]").arg(f->AsInteger()); }; },
         "[1235]", "[20]"},
        {"no handler", [importe] { importe->OnGetText = nullptr; }, "1234,5", "20"},
    };
    for (const auto &p : pasos) {
        // The setting changes first and the cursor moves afterwards, so the box is only expected
        // to pick it up when it shows a record again.
        p.hacer();
        ds->First();
        EXPECT_EQ(edit.text(), QString::fromUtf8(p.primera)) << p.cambio;
        EXPECT_EQ(edit.text(), importe->DisplayText()) << p.cambio;
        ds->Next();
        EXPECT_EQ(edit.text(), QString::fromUtf8(p.segunda)) << p.cambio;
    }
    // The same text of another number, and a number written in place.
    ds->First();
    ds->Edit();
    // The field needs the Edit above to accept a value; the box follows it without waiting for a
    // Post.
    importe->SetAsFloat(20);
    EXPECT_EQ(edit.text(), "20");
    importe->SetAsFloat(-181.5);
    EXPECT_EQ(edit.text(), "-181,5");
    // A null number is an empty text, not a 0.
    importe->Clear();
    EXPECT_EQ(edit.text(), "");
    ds->Cancel();
    EXPECT_EQ(edit.text(), "1234,5");
}

// The box's length and alignment follow its field when the field, or the field's own
// alignment, changes; a record read again with the same text leaves the box's selection as it
// was.
TEST_F(DBEdit, LengthAndAlignmentFollowTheFieldAndTheSameTextKeepsTheSelection)
{
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Importe"));
    // alignment() also carries the vertical flags, so only the horizontal bits are compared.
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // 32767 is QLineEdit's own default, so a float sets no limit of its own.
    EXPECT_EQ(edit.maxLength(), 32767);
    edit.SetDataField(QStringLiteral("Estado"));
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(edit.maxLength(), 2);
    EXPECT_EQ(edit.text(), "SI");
    edit.SetDataField(QStringLiteral("Nombre"));
    EXPECT_EQ(edit.maxLength(), 20);
    EXPECT_EQ(edit.text(), "Tornillo");
    Campo("Nombre")->SetAlignment(TAlignment::taCenter);
    ds->Next();
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(edit.text(), "Tuerca");
    Campo("Nombre")->SetAlignment(TAlignment::taLeftJustify);

    // Three characters from position 1 of Tuerca are "uer". QLineEdit::setText would drop the
    // selection even for an equal text, so a refresh must not set the text when it is unchanged.
    edit.setSelection(1, 3);
    edit.SetReadOnly(false); // shows the record again
    EXPECT_EQ(edit.text(), "Tuerca");
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(edit.selectionStart(), 1);
    EXPECT_EQ(edit.selectedText(), "uer");
}

TEST_F(DBEdit, TypingEditsTheDataSetAndEnterWritesTheField)
{
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Nombre"));
    int cambios = 0;
    edit.OnChange = [&](QObject *) { ++cambios; };
    // With everything selected, the first key replaces Tornillo instead of adding to it.
    edit.selectAll();
    Teclear(&edit, QStringLiteral("Perno"));
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(edit.Modified());
    // One change for each of the five letters of Perno; replacing the selection is part of the
    // first one.
    EXPECT_EQ(cambios, 5);
    EXPECT_EQ(Campo("Nombre")->AsString(), "Tornillo"); // not written yet
    // Enter writes the field and clears Modified but does not post; the record is stored by the
    // Post below.
    Tecla(&edit, Qt::Key_Return);
    EXPECT_EQ(Campo("Nombre")->AsString(), "Perno");
    EXPECT_FALSE(edit.Modified());
    ds->Post();
    EXPECT_EQ(Campo("Nombre")->AsString(), "Perno");
}

TEST_F(DBEdit, PostingWritesAPendingEditAndEscapeDropsIt)
{
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Nombre"));
    edit.selectAll();
    Teclear(&edit, QStringLiteral("Perno"));
    ds->Post(); // the data set asks its controls for pending edits
    EXPECT_EQ(Campo("Nombre")->AsString(), "Perno");

    edit.selectAll();
    Teclear(&edit, QStringLiteral("Otro"));
    // Escape brings back the field's text, here the Perno posted before, so the next Post has no
    // Otro to write.
    Tecla(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), "Perno");
    ds->Post();
    EXPECT_EQ(Campo("Nombre")->AsString(), "Perno");
}

TEST_F(DBEdit, ReadOnlyControlOrFieldOrDataSetRefusesTyping)
{
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Nombre"));
    edit.SetReadOnly(true);
    Teclear(&edit, QStringLiteral("X"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(edit.text(), "Tornillo");

    edit.SetReadOnly(false);
    Campo("Nombre")->SetReadOnly(true);
    // The flag changed while the box was bound, so the field is assigned again before typing.
    edit.SetDataField(QStringLiteral("Nombre"));
    Teclear(&edit, QStringLiteral("X"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

    // The field's flag is lifted first, so that the data set's own flag is the only one left to
    // refuse the key.
    Campo("Nombre")->SetReadOnly(false);
    ds->SetReadOnly(true);
    edit.SetDataField(QStringLiteral("Codigo"));
    Teclear(&edit, QStringLiteral("9"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Campo("Codigo")->AsInteger(), 1);
}

TEST_F(DBEdit, AValueTheFieldRefusesRaisesAndStaysPending)
{
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Codigo"));
    edit.selectAll();
    Teclear(&edit, QStringLiteral("abc"));
    // abc is no integer, so the write throws. The text and Modified must survive, so the user can
    // correct the entry, and the field keeps its 1.
    EXPECT_ANY_THROW(edit.UpdateRecord());
    EXPECT_TRUE(edit.Modified());
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_EQ(Campo("Codigo")->AsInteger(), 1);
}

TEST_F(DBEdit, HintShowsItsShortPartAndTagIsKept)
{
    TDBEdit edit;
    edit.SetHint(QStringLiteral("Corto|Largo"));
    edit.SetTag(7);
    EXPECT_EQ(edit.toolTip(), "Corto");
    EXPECT_EQ(edit.property("Hint").toString(), "Corto|Largo");
    EXPECT_EQ(edit.property("Tag").toInt(), 7);
}

TEST(DBEditMask, PlatformMasksBecomeQtMasks)
{
    struct Caso
    {
        // A platform mask has up to three parts split by semicolons: the mask, whether literals
        // are saved, and the blank character, which becomes _ when left out. The digit codes swap,
        // because 0 is a required digit here and 9 is the required one in Qt: 99/99/0000 turns
        // into 00/00/9999. L becomes A, and the leading ! is dropped. H is a plain letter here but
        // a hexadecimal digit in Qt, so it gets a backslash.
        const char *mascara, *qt;
    } casos[] = {
        {"", ""},
        {"!99/99/0000;1;_", "00/00/9999;_"},
        {"00:00;1; ", "99:99; "},
        {">LL-0000", ">AA-9999;_"},
        {"HH\\:0", "\\H\\H:9;_"},
    };
    for (const auto &c : casos) EXPECT_EQ(MascaraEntradaQt(QString::fromLatin1(c.mascara)), c.qt) << c.mascara;
    EXPECT_TRUE(MascaraGuardaLiterales(QStringLiteral("00/00;1")));
    EXPECT_FALSE(MascaraGuardaLiterales(QStringLiteral("00/00;0")));
    // The dash is a literal of the mask and _ its blank, so both go and 123 is left.
    EXPECT_EQ(TextoSinLiterales(QStringLiteral("00-00;0;_"), QStringLiteral("12-3_")), "123");
}

TEST_F(DBEdit, AMaskThatDoesNotSaveLiteralsWritesOnlyTheTypedCharacters)
{
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Nombre"));
    edit.SetEditMask(QStringLiteral("00-00;0;_"));
    edit.setFocus();
    edit.setCursorPosition(0);
    // The cursor steps over the dash, so the box reads 12-34 while the field receives 1234.
    Teclear(&edit, QStringLiteral("1234"));
    edit.UpdateRecord();
    EXPECT_EQ(Campo("Nombre")->AsString(), "1234");
}

// A date box shows an empty date, null or day zero (30/12/1899) alike, as an empty box, also
// while it is being edited; emptying the box empties the date; a time of day zero is a time.
TEST_F(DBEdit, AnEmptyOrZeroDateShowsAnEmptyBox)
{
    // Declared before the source and the boxes that use it, so it is destroyed after them.
    TClientDataSet fechas;
    fechas.FieldDefs().Add(QStringLiteral("Fecha"), TFieldType::ftDateTime);
    fechas.FieldDefs().Add(QStringLiteral("Dia"), TFieldType::ftDate);
    fechas.FieldDefs().Add(QStringLiteral("Hora"), TFieldType::ftTime);
    fechas.CreateDataSet();
    struct Fila {
        // Values count days from 30/12/1899, with the time as the fraction: 0.5 is 12:00, 0.25 is
        // 06:00 and -1 is 29/12/1899. In the last row 0.5 has a time, so its date-time is not
        // empty although the day is zero.
        Variant fecha, dia, hora;
    } filas[] = {
        {Variant::fromDateTime(0), Variant::fromDateTime(0), Variant::fromDateTime(0)},
        {Variant::null(), Variant::null(), Variant::null()},
        {Variant::fromDateTime(EncodeDate(2024, 3, 5)), Variant::fromDateTime(EncodeDate(2024, 3, 5)),
         Variant::fromDateTime(0.5)},
        {Variant::fromDateTime(0.5), Variant::fromDateTime(-1), Variant::fromDateTime(0.25)},
    };
    for (const Fila &f : filas) fechas.AppendRecord({f.fecha, f.dia, f.hora});
    TDataSource origen;
    origen.SetDataSet(&fechas);
    TDBEdit fecha, dia, hora;
    const struct {
        TDBEdit *edit;
        const char *campo;
    } cajas[] = {{&fecha, "Fecha"}, {&dia, "Dia"}, {&hora, "Hora"}};
    for (const auto &c : cajas) {
        c.edit->SetDataSource(&origen);
        c.edit->SetDataField(QString::fromLatin1(c.campo));
    }
    const char *esperados[] = {
        "||00:00:00",
        "||",
        "05/03/2024|05/03/2024|12:00:00",
        "30/12/1899 12:00:00|29/12/1899|06:00:00",
    };
    fechas.First();
    for (const char *e : esperados) {
        EXPECT_EQ(fecha.text() + u'|' + dia.text() + u'|' + hora.text(), QString::fromUtf8(e)) << fechas.RecNo();
        fechas.Next();
    }

    // Emptied, the date is empty; typed, it is the date typed.
    fechas.First();
    // Two moves from the first row reach the third, where both date fields hold 05/03/2024.
    fechas.Next();
    fechas.Next();
    for (TDBEdit *e : {&fecha, &dia}) {
        e->selectAll();
        Tecla(e, Qt::Key_Delete);
        EXPECT_EQ(e->text(), QString());
        // Writing the emptied box must leave the field null. Both boxes belong to the same record,
        // so the single Post below stores both.
        e->UpdateRecord();
    }
    fechas.Post();
    EXPECT_TRUE(fechas.FieldByName(QStringLiteral("Fecha"))->IsNull());
    EXPECT_TRUE(fechas.FieldByName(QStringLiteral("Dia"))->IsNull());
    EXPECT_EQ(fecha.text(), QString());
    fecha.selectAll();
    // Read day first and without leading zeros; once posted, the box shows the field's own form,
    // 06/03/2024.
    Teclear(&fecha, QStringLiteral("6/3/2024"));
    fecha.UpdateRecord();
    fechas.Post();
    EXPECT_EQ(fechas.FieldByName(QStringLiteral("Fecha"))->AsDateTime(), EncodeDate(2024, 3, 6));
    EXPECT_EQ(fecha.text(), QStringLiteral("06/03/2024"));
}

// A memo in an edit shows its text, its lines one after another, never "(memo)".
TEST_F(DBEdit, AMemoShowsItsText)
{
    TDBEdit edit;
    edit.SetDataSource(fuente.get());
    edit.SetDataField(QStringLiteral("Notas"));
    EXPECT_EQ(edit.text(), "nota Tornillo");
    ds->Edit();
    // The line break, two characters in the field, shows as a single space in the box.
    Campo("Notas")->SetAsString(QStringLiteral("Matricula=1234ABC\r\nFechaLlegada=30/12/2026"));
    EXPECT_EQ(edit.text(), "Matricula=1234ABC FechaLlegada=30/12/2026");
    // Its lines are kept: a memo of several lines is shown, not edited as one line.
    EXPECT_TRUE(edit.isReadOnly());
    // Writing the box's single line back would lose the break, so the key must be refused and the
    // field keep its \r\n.
    Teclear(&edit, QStringLiteral("x"));
    EXPECT_EQ(Campo("Notas")->AsString(), QStringLiteral("Matricula=1234ABC\r\nFechaLlegada=30/12/2026"));
    // Cancel restores the one-line note, and with it the box can be edited again.
    ds->Cancel();
    EXPECT_FALSE(edit.isReadOnly());
    ds->Next();
    EXPECT_EQ(edit.text(), "nota Tuerca");
}
