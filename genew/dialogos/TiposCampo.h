// The kinds of field the search and filter dialogs treat apart: memos (never searched, shown
// cut) and floating or decimal numbers (shown with the amounts' masks).
#pragma once

#include "platform/db/Field.h"

inline bool EsCampoMemo(const TField *f)
{
    return f
        && (f->DataType() == TFieldType::ftMemo || f->DataType() == TFieldType::ftWideMemo
            || f->DataType() == TFieldType::ftFmtMemo);
}

inline bool EsCampoReal(const TField *f)
{
    if (!f) return false;
    switch (f->DataType()) {
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: return true;
    default: return false;
    }
}
