#pragma once
// TQRExcelFilter: the texts placed on a report's generated pages written as a spreadsheet
// workbook (.xlsx, through TbcExcel): one row per line of texts, one cell per text, left to
// right, pages one after another. Texts that read as numbers in the regional form
// ("1.234,50", "-3,5") are stored as numbers, every other text as text. The file is written
// whole or not at all; a file that cannot be written raises EQRImpresion with the reason.
#include "platform/report/QRExportFilters.h"

class TQRExcelFilter : public TQRExportFilter
{
    Q_OBJECT
public:
    using TQRExportFilter::TQRExportFilter;
    void Export(const TQRPrinter &Paginas, const QString &Archivo) const override;

    // The number a text stands for, written with "." as the decimal point and no thousands
    // separator; empty when the text is not a number with decimals in the regional form.
    static QString NumeroDecimal(const QString &Texto);

protected:
    QByteArray Contenido(const TQRPrinter &) const override { return {}; }
};
