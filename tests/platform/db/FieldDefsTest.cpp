// Field definitions: the stored form of values read from outside. Loading rows asks
// IsStoredForType of every value and normalizes only those it refuses, so it must never accept
// a value that NormalizeForType would change.
#include "platform/db/FieldDefs.h"

#include <gtest/gtest.h>

namespace {

const TFieldType kTipos[] = {
    TFieldType::ftUnknown,  TFieldType::ftString,   TFieldType::ftSmallint, TFieldType::ftInteger,
    TFieldType::ftWord,     TFieldType::ftBoolean,  TFieldType::ftFloat,    TFieldType::ftCurrency,
    TFieldType::ftBCD,      TFieldType::ftDate,     TFieldType::ftTime,     TFieldType::ftDateTime,
    TFieldType::ftBytes,    TFieldType::ftVarBytes, TFieldType::ftAutoInc,  TFieldType::ftBlob,
    TFieldType::ftMemo,     TFieldType::ftGraphic,  TFieldType::ftFmtMemo,  TFieldType::ftFixedChar,
    TFieldType::ftWideString, TFieldType::ftLargeint, TFieldType::ftGuid,   TFieldType::ftFMTBcd,
    TFieldType::ftWideMemo};

} // namespace

TEST(FieldDefs, AValueTakenAsStoredIsTheOneNormalizingGives)
{
    const QList<Variant> valores{Variant(),
                                 Variant::null(),
                                 Variant(7),
                                 Variant(qint64(1) << 40),
                                 Variant(2.25),
                                 Variant::fromCurrency(1.2345),
                                 Variant(QStringLiteral(" 12 ")),
                                 Variant(QStringLiteral("2024-03-05 10:20:30.000")),
                                 Variant::fromDateTime(45356.75),
                                 Variant(true),
                                 Variant(QByteArray("\x01\x02", 2)),
                                 Variant::fromByte(3),
                                 Variant::fromSmallInt(-4),
                                 Variant::fromArray({Variant(1)})};
    int aceptados = 0;
    for (const TFieldType tipo : kTipos) {
        for (const Variant &v : valores) {
            if (!IsStoredForType(tipo, v)) continue;
            ++aceptados;
            const Variant normal = NormalizeForType(tipo, 4, v);
            EXPECT_EQ(normal.type(), v.type()) << FieldTypeName(tipo).toStdString() << " " << v.debugText().toStdString();
            EXPECT_EQ(normal, v) << FieldTypeName(tipo).toStdString() << " " << v.debugText().toStdString();
        }
    }
    // the usual columns read from a server are taken as they come
    EXPECT_TRUE(IsStoredForType(TFieldType::ftString, Variant(QStringLiteral("a"))));
    EXPECT_TRUE(IsStoredForType(TFieldType::ftInteger, Variant(7)));
    EXPECT_TRUE(IsStoredForType(TFieldType::ftFloat, Variant(2.25)));
    EXPECT_TRUE(IsStoredForType(TFieldType::ftDateTime, Variant::fromDateTime(1.5)));
    EXPECT_TRUE(IsStoredForType(TFieldType::ftInteger, Variant::null()));
    // and what needs converting is not
    EXPECT_FALSE(IsStoredForType(TFieldType::ftInteger, Variant(QStringLiteral("7"))));
    EXPECT_FALSE(IsStoredForType(TFieldType::ftDate, Variant::fromDateTime(1.5)));
    EXPECT_FALSE(IsStoredForType(TFieldType::ftBCD, Variant(2.25)));
    EXPECT_FALSE(IsStoredForType(TFieldType::ftString, Variant()));
    EXPECT_GT(aceptados, 10);
}
