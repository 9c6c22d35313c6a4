#include "platform/db/BlobFields.h"
#include "platform/db/BooleanField.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

// One-row data set with a field of each kind.
class FieldText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Precio"), TFieldType::ftCurrency);
        ds.FieldDefs().Add(QStringLiteral("Linea"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Fecha"), TFieldType::ftDateTime);
        ds.FieldDefs().Add(QStringLiteral("Dia"), TFieldType::ftDate);
        ds.FieldDefs().Add(QStringLiteral("HoraInicio"), TFieldType::ftTime);
        ds.FieldDefs().Add(QStringLiteral("Activo"), TFieldType::ftBoolean);
        ds.FieldDefs().Add(QStringLiteral("Notas"), TFieldType::ftMemo);
        ds.FieldDefs().Add(QStringLiteral("Cambio"), TFieldType::ftBCD, 4);
        ds.CreateDataSet();
        ds.Append();
    }
    TField *F(const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
    TClientDataSet ds;
};

TEST_F(FieldText, NumbersUseRegionalSeparatorsAndFormats)
{
    F("Importe")->SetAsFloat(1234.5);
    EXPECT_EQ(F("Importe")->AsString(), "1234,5");
    EXPECT_EQ(F("Importe")->DisplayText(), "1234,5");
    auto *importe = static_cast<TFloatField *>(F("Importe"));
    importe->SetDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(importe->DisplayText(), "1.234,50");
    EXPECT_EQ(importe->Text(), "1.234,50"); // without EditFormat, editing shows the display format
    importe->SetEditFormat(QStringLiteral("0.##"));
    EXPECT_EQ(importe->Text(), "1234,5");
    EXPECT_EQ(importe->Alignment(), TAlignment::taRightJustify);

    F("Precio")->SetAsFloat(1234.5);
    EXPECT_EQ(F("Precio")->DisplayText(), "1.234,50 €");
    EXPECT_EQ(F("Precio")->Text(), "1234,50");

    F("Linea")->SetAsInteger(7);
    static_cast<TIntegerField *>(F("Linea"))->SetDisplayFormat(QStringLiteral("000"));
    EXPECT_EQ(F("Linea")->DisplayText(), "007");
    EXPECT_EQ(F("Linea")->AsString(), "7");

    F("Cambio")->SetAsString(QStringLiteral("1,234567"));
    EXPECT_DOUBLE_EQ(F("Cambio")->AsFloat(), 1.2346); // four decimals kept
    F("Importe")->SetText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(F("Importe")->AsFloat(), 12.5);
}

// An exact decimal of more digits than a double holds is kept by the number fields and shown
// with every digit, through their formats too; a field of fewer decimals rounds it.
TEST_F(FieldText, ExactDecimalsShowEveryDigit)
{
    const Variant grande = Variant::fromDecimal(999999999999999999, 2); // 9999999999999999,99
    F("Importe")->SetAsVariant(grande);
    EXPECT_EQ(F("Importe")->AsVariant(), grande);
    EXPECT_EQ(F("Importe")->AsString(), "9999999999999999,99");
    EXPECT_EQ(F("Importe")->AsFloat(), 1e16);
    auto *importe = static_cast<TFloatField *>(F("Importe"));
    importe->SetDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(importe->DisplayText(), "9.999.999.999.999.999,99");
    importe->SetDisplayFormat(QStringLiteral("#,##0.0"));
    EXPECT_EQ(importe->DisplayText(), "10.000.000.000.000.000,0");
    F("Precio")->SetAsVariant(Variant::fromDecimal(-123456789012345678, 4));
    EXPECT_EQ(F("Precio")->DisplayText(), "-12.345.678.901.234,57 €");
    EXPECT_EQ(F("Precio")->Text(), "-12345678901234,57");
    F("Cambio")->SetAsVariant(Variant::fromDecimal(1234567890123456, 4));
    EXPECT_EQ(F("Cambio")->AsString(), "123456789012,3456");
    F("Cambio")->SetAsVariant(Variant::fromDecimal(1234567890123456, 6));
    EXPECT_EQ(F("Cambio")->AsString(), "1234567890,1235");
}

TEST_F(FieldText, DatesAndTimes)
{
    F("Fecha")->SetAsDateTime(EncodeDateTime(2024, 4, 1, 12, 30, 0, 0));
    EXPECT_EQ(F("Fecha")->AsString(), "01/04/2024 12:30:00");
    F("Fecha")->SetAsDateTime(EncodeDate(2024, 4, 1));
    EXPECT_EQ(F("Fecha")->DisplayText(), "01/04/2024"); // midnight shows no time
    static_cast<TDateTimeField *>(F("Fecha"))->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(F("Fecha")->DisplayText(), "01/04/24");
    EXPECT_EQ(F("Fecha")->Text(), "01/04/2024");

    F("Dia")->SetText(QStringLiteral("5/3/24"));
    EXPECT_EQ(F("Dia")->AsDateTime(), EncodeDate(2024, 3, 5));
    F("Dia")->SetAsDateTime(EncodeDateTime(2024, 3, 5, 18, 0, 0, 0));
    EXPECT_EQ(F("Dia")->AsDateTime(), EncodeDate(2024, 3, 5)); // a date field drops the time

    F("HoraInicio")->SetAsString(QStringLiteral("14:05"));
    EXPECT_EQ(F("HoraInicio")->AsString(), "14:05:00");
    EXPECT_LT(F("HoraInicio")->AsDateTime(), 1.0);
}

TEST_F(FieldText, BooleansMemosAndNulls)
{
    EXPECT_EQ(F("Activo")->DisplayText(), "");
    F("Activo")->SetAsBoolean(true);
    EXPECT_EQ(F("Activo")->AsString(), "True");
    static_cast<TBooleanField *>(F("Activo"))->SetDisplayValues(QStringLiteral("Sí;No"));
    F("Activo")->SetAsString(QStringLiteral("no"));
    EXPECT_FALSE(F("Activo")->AsBoolean());
    EXPECT_EQ(F("Activo")->DisplayText(), "No");

    EXPECT_EQ(F("Notas")->DisplayText(), "(memo)");
    F("Notas")->SetAsString(QStringLiteral("línea 1\r\nlínea 2"));
    EXPECT_EQ(F("Notas")->DisplayText(), "(MEMO)");
    EXPECT_EQ(F("Notas")->Text(), "línea 1\r\nlínea 2");
    EXPECT_TRUE(F("Notas")->IsBlob());

    EXPECT_EQ(F("Importe")->AsFloat(), 0); // null reads as 0 and ""
    EXPECT_EQ(F("Importe")->AsString(), "");
}

TEST_F(FieldText, GetTextAndSetTextHandlersReplaceTheDefaults)
{
    TField *f = F("HoraInicio");
    f->OnGetText = [](TField *field, QString &text, bool displayText) {
        text = displayText ? QStringLiteral("[%1]").arg(field->AsString()) : QStringLiteral("edit");
    };
    QString written;
    f->OnSetText = [&written](TField *field, const QString &text) {
        written = text;
        field->SetAsString(text + QStringLiteral(":00"));
    };
    f->SetText(QStringLiteral("09:15"));
    EXPECT_EQ(written, "09:15");
    EXPECT_EQ(f->AsString(), "09:15:00");
    EXPECT_EQ(f->DisplayText(), "[09:15:00]");
    EXPECT_EQ(f->Text(), "edit");
}

TEST_F(FieldText, ReadingATextFieldAsANumberRaisesTheConversionError)
{
    TClientDataSet t;
    t.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftString, 10);
    t.CreateDataSet();
    t.Append();
    t.Fields()[0]->SetAsString(QStringLiteral("A12"));
    EXPECT_THROW(t.Fields()[0]->AsInteger(), EConvertError);
    t.Fields()[0]->SetAsString(QStringLiteral("12"));
    EXPECT_EQ(t.Fields()[0]->AsInteger(), 12);
}

} // namespace
