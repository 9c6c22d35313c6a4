// The columns of work tables made from data sets.
#include "genew/modulo/GenemoduTablaTrabajo.h"

#include "platform/db/Field.h"

// Campo must not be null. Only text columns carry a size; the other types leave Tamanio at 0.
TColumnaTrabajo ColumnaTrabajo(const TField *Campo)
{
    const int tamanio = Campo->Size();
    // A size of 0 or less counts as none: an ftString of size 0 becomes 255, one of size 20 stays
    // 20.
    const auto texto = [&](int defecto) { return TColumnaTrabajo{QStringLiteral("ftString"), tamanio > 0 ? tamanio : defecto}; };
    switch (Campo->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftUnknown: return texto(255);
    case TFieldType::ftWideString: return {QStringLiteral("ftWideString"), tamanio > 0 ? tamanio : 255};
    case TFieldType::ftGuid: return texto(38);
    case TFieldType::ftSmallint: return {QStringLiteral("ftSmallint"), 0};
    case TFieldType::ftInteger:
    // An unsigned 16-bit word can exceed the ftSmallint range, so it needs the wider integer. An
    // ftAutoInc becomes a plain integer, so the column is not declared as self-numbering.
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc: return {QStringLiteral("ftInteger"), 0};
    case TFieldType::ftBoolean: return {QStringLiteral("ftBoolean"), 0};
    case TFieldType::ftFloat: return {QStringLiteral("ftFloat"), 0};
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftLargeint: return {QStringLiteral("ftBCD"), 0};
    case TFieldType::ftDate: return {QStringLiteral("ftDate"), 0};
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return {QStringLiteral("ftDateTime"), 0};
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFmtMemo: return {QStringLiteral("ftMemo"), 0};
    case TFieldType::ftGraphic: return {QStringLiteral("ftGraphic"), 0};
    case TFieldType::ftBlob:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes: return {QStringLiteral("ftBlob"), 0};
    }
    // A field type with no case above still gets a column, as text of its own size or 255.
    return texto(255);
}
