#pragma once
// The end of a print run to a "PDF:" target: the temporary PDF files the run made (the
// writer's pages, the Word documents turned into PDF) become the target file.
#include <QString>
#include <QStringList>

namespace genelimppdf {

// With no file nothing is written; one file is copied over the target; several are joined in
// list order by the COM library's TbcVIVOVIRaruvuz.MergeListaArchivosPDF. The target is
// written whole or not at all. Every listed file is deleted afterwards, whatever happened.
// Returns the reason of a failure, empty when there was none.
QString UnirArchivosPDF(const QStringList &Archivos, const QString &Destino);

} // namespace genelimppdf
