#pragma once
// The print engine writing to a "PDF:" target: a temporary folder of its own for the run's
// files, the target's path, and the text of each page of a PDF file.
#include "tests/genew/GenelimpPrueba.h"

#include "genew/modulo/GeneinicValores.h"

#include <QDir>

class MotorImpresionPdf : public MotorImpresion
{
protected:
    void SetUp() override
    {
        MotorImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        carpetaAnterior = CarpetaTemporal;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
        destino = dir.filePath(QStringLiteral("salida.pdf"));
    }
    void TearDown() override
    {
        MotorImpresion::TearDown();
        CarpetaTemporal = carpetaAnterior;
    }

    QString Objetivo() const { return QStringLiteral("PDF:") + destino; }
    QStringList ArchivosTemporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files | QDir::Hidden); }

    // The text of each page, its blanks simplified; empty when the file is not a PDF.
    static QStringList TextosPaginas(const QString &archivo)
    {
        QStringList paginas;
        std::unique_ptr<Poppler::Document> d = Poppler::Document::load(archivo);
        if (!d) return paginas;
        for (int i = 0; i < d->numPages(); ++i) paginas << d->page(i)->text(QRectF()).simplified();
        return paginas;
    }

    QString carpetaAnterior;
    QString destino;
};
