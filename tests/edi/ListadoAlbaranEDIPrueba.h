/*
 * Lets the delivery-note listings be filled and printed in a test with no user and no real
 * printer. SetUp adds the rows a listing reads to the message-store fixture, then swaps the
 * program's printer, print-dialog and preview hooks for ones that count calls or write PDF files.
 * A test adds lines and packages, has a listing fill the engine's tables, and checks the rows as
 * joined text or the printed PDF. TearDown must put the hooks back, because they capture the
 * fixture.
 */
#pragma once
// The listings of delivery notes by packing list: customer 7's note 40 carried by carrier 3,
// the packages, the shipped print formats, and a PDF printer whose jobs are files of a folder.
#include "DelinsPrueba.h"

#include "edi/ListadoAlbaranEDI.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/db/Field.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>

#include <memory>
#include <vector>

class ListadoAlbaranEDIPrueba : public AlmacenMensajes
{
protected:
    QStringList TablasMas() const override
    {
        // Appended to the inherited list, because the inherited SetUp inserts into CLIENTE,
        // DIRCCION and CLIEARTI.
        return AlmacenMensajes::TablasMas() + QStringList{QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"),
                                                          QStringLiteral("LPACKING"), QStringLiteral("ENVASE"),
                                                          QStringLiteral("TRANSPRT"), QStringLiteral("PEDIDO"),
                                                          QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"),
                                                          QStringLiteral("DOCUTRON")};
    }
    void DatosMas() override
    {
        AlmacenMensajes::DatosMas();
        CrearImpresosPorDefecto(*nucleo);
    }
    void SetUp() override
    {
        AlmacenMensajes::SetUp();
        // A skip or fatal failure in the inherited SetUp returns from that method alone, so it is
        // tested again here before any insert.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, Direccion, CodigoPostal, Poblacion, Provincia, Telefono, Fax) "
                                "VALUES (3, 'Transportes O''Hara', 'Polígono 4', '20600', 'Eibar', 'Gipuzkoa', '943000001', '943000002')"));
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, TipoEnvase) VALUES ('CAJ''A', 'Caja grande', 'Cartón'), "
                                "('PAL', 'Palé', 'Madera')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('EJE', 'Eje 20', 'KG')"));
        // The note's delivery address is '12', while AlmacenMensajes::SetUp stores D1, so a test
        // that needs the address must insert it.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, Poblacion, CodigoTransporte, "
                                "CodigoDireccionEnvio, SuPedido) VALUES (40, '2025-03-05', 7, 'O''Neill Motor', 'Elgoibar', 3, '12', 'SP''N')"));
        ImprimirDirectamente = false;
        carpetaTrabajos = dir.filePath(QStringLiteral("impresora"));
        QDir().mkpath(carpetaTrabajos);
        ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("PDF")}; };
        ServiciosImpresoras().porDefecto = [] { return QStringLiteral("PDF"); };
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &) {
            auto d = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            d->setOutputFormat(QPrinter::PdfFormat);
            // The name is taken before the push, so the first job is trabajo-1.pdf and the second
            // trabajo-2.pdf. The vector owns the printers and the caller gets a bare pointer,
            // which stays valid as the vector grows because the printers themselves do not move.
            d->setOutputFileName(QDir(carpetaTrabajos).filePath(QStringLiteral("trabajo-%1.pdf").arg(trabajos.size() + 1)));
            trabajos.push_back(std::move(d));
            return trabajos.back().get();
        };
        TPrintDialog::AlEjecutar() = [this](TPrintDialog &) {
            ++dialogosImpresion;
            return true;
        };
        TfGENELIMP::AlPrevisualizar() = [this](TfGENELIMP &) { ++previsualizaciones; };
        // Messages shown while preparing are dropped, so a test sees its own.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The engine goes while the hooks and the inherited fixture are still in place. The hooks
        // are then reset, since a later call through them would reach a destroyed fixture.
        motor.reset();
        ServiciosImpresoras() = TServiciosImpresoras();
        TPrintDialog::AlEjecutar() = nullptr;
        TfGENELIMP::AlPrevisualizar() = nullptr;
        ImprimirDirectamente = false;
        AlmacenMensajes::TearDown();
    }

    // A line of note 40 with its order line.
    void LineaAlbaran(int linea, const char *articulo, const char *descripcion, int registro = 0, int lineaRegistro = 0,
                      const char *lote = "")
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, NumeroRegistro, "
                                "LineaRegistro, NumeroLote) VALUES (40, %1, '%2', '%3', 1, %4, %5, '%6')")
                     .arg(linea).arg(QLatin1String(articulo), QString::fromUtf8(descripcion)).arg(registro).arg(lineaRegistro)
                     .arg(QLatin1String(lote)));
    }
    // A packing row of note 40: its line, quantity, gross weight, package and label numbers.
    void Paquete(int linea, int lineaAlbaran, double cantidad, double peso, const char *envase = "CAJ''A",
                 const char *contenedor = "", const char *etiquetaEnvase = "")
    {
        // lineaAlbaran must match a Linea given to LineaAlbaran for the package to belong to that
        // line. Numbers are written with a decimal point and six significant digits: 12.5 stays
        // 12.5, but 1234.567 becomes 1234.57.
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, Cantidad, PesoBrutoConEnvase, CodigoEnvase, "
                                "NumeroEtiquetaContenedor, NumeroEtiquetaEnvase) VALUES (40, %1, %2, %3, %4, '%5', '%6', '%7')")
                     .arg(linea).arg(lineaAlbaran).arg(cantidad).arg(peso)
                     .arg(QLatin1String(envase), QLatin1String(contenedor), QLatin1String(etiquetaEnvase)));
    }

    // The rows a listing gives the engine: each row's columns joined by "|".
    QStringList Tabla(TDataSet *t, std::initializer_list<const char *> columnas)
    {
        QStringList filas;
        // A filter left on would hide rows from the check. It stays off afterwards, and the cursor
        // ends past the last row. A null gives the same empty text as an empty string, so null and
        // 3 read "|3".
        t->SetFiltered(false);
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList c;
            for (const char *n : columnas) {
                const TField *f = t->FieldByName(QLatin1String(n));
                c << (f->IsNull() ? QString() : f->AsString());
            }
            filas << c.join(u'|');
        }
        return filas;
    }
    void Rellenar(TListadoAlbaranEDI &f, const QString &cabeceras, const QString &lineas)
    {
        // The engine is a member so that its tables can be read after this returns; a second call
        // replaces it. A failed ASSERT leaves this method alone, before the listing is asked to
        // fill anything, and the calling test goes on.
        motor = std::make_unique<TfGENELIMP>(QCoreApplication::instance());
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, cabeceras, -1));
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, lineas, -1));
        f.RellenarCabeceras(*motor);
    }

    // Sorted as text, so trabajo-10.pdf comes before trabajo-2.pdf.
    QStringList Trabajos() const { return QDir(carpetaTrabajos).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    // The text of a PDF by pdftotext, and whether qpdf finds its structure sound.
    static QString TextoPdf(const QString &archivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), archivo, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static bool PdfCorrecto(const QString &archivo)
    {
        QProcess p;
        p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), archivo});
        p.waitForFinished();
        // qpdf exits with 3 when it has warnings alone, so those count as a failure too.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    std::unique_ptr<TfGENELIMP> motor;
    QString carpetaTrabajos;
    std::vector<std::unique_ptr<QPrinter>> trabajos;
    int dialogosImpresion = 0, previsualizaciones = 0;
};
