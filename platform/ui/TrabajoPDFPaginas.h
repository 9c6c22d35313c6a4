#pragma once
// A PDF document printed one page per job: each page becomes a document of its own, a page
// wider than high turned a quarter turn clockwise so that it fills an upright sheet, and is sent
// to the printer as a PDF job (EnviarTrabajoPDF). Label printers take one label per job.
#include <QByteArray>
#include <QList>
#include <QString>

// The document's pages as one-page documents, landscape pages turned upright. Raises
// std::runtime_error with qpdf's reason when the document cannot be read.
QList<QByteArray> PaginasPDFVerticales(const QByteArray &Documento);

// Sends each page as a job of its own; the first job's error text stops the rest (empty when
// every job was accepted). A document that cannot be read answers its reason.
QString EnviarTrabajoPDFPorPaginas(const QString &Impresora, const QString &Titulo, const QByteArray &Documento);
