#include "genew/datos/KRMCeldaExcel.h"

#include "platform/comlib/bcExcel.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace krmexcel {

bool EsMemo(const TField *Campo)
{
    const TFieldType t = Campo->DataType();
    return t == TFieldType::ftMemo || t == TFieldType::ftFmtMemo || t == TFieldType::ftWideMemo;
}

bool EsDecimal(const TField *Campo)
{
    const TFieldType t = Campo->DataType();
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD
        || t == TFieldType::ftFMTBcd;
}

bool EsEntero(const TField *Campo)
{
    return IsIntegerFieldType(Campo->DataType());
}

bool EsHora(const TField *Campo)
{
    return Campo->DataType() == TFieldType::ftDateTime && Campo->FieldName().contains(QLatin1String("Hora"));
}

QString TextoMemo(const TField *Campo)
{
    QString t = Campo->AsString();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.remove(QStringLiteral("<ULTIMALINEA>"));
    return t;
}

bool EscribirCelda(TbcExcel &x, int fila, int columna, const TField *f, QString &msgError)
{
    const TFieldType t = f->DataType();
    if (EsHora(f) || t == TFieldType::ftTime)
        return x.AsignarValorCeldaHoraMasivo(fila, columna, FormatDateTime(QStringLiteral("hh:nn:ss"), f->AsDateTime()),
                                             msgError);
    if (t == TFieldType::ftDate || t == TFieldType::ftDateTime) {
        const TDateTime v = f->AsDateTime();
        if (v == 0) return true;
        return x.AsignarValorCeldaFechaMasivo(fila, columna, FormatDateTime(QStringLiteral("dd/mm/yyyy"), v), msgError);
    }
    if (EsMemo(f)) return x.AsignarValorCeldaStringMasivo(fila, columna, TextoMemo(f), msgError);
    if (EsDecimal(f)) {
        QString texto = f->Text();
        texto.replace(FormatSettings.DecimalSeparator, u'.');
        return x.AsignarValorCeldaDecimalMasivo(fila, columna, texto, msgError);
    }
    if (EsEntero(f)) return x.AsignarValorCeldaIntegerMasivo(fila, columna, f->Text(), msgError);
    return x.AsignarValorCeldaStringMasivo(fila, columna, f->DisplayText(), msgError);
}

} // namespace krmexcel
