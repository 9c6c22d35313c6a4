#pragma once
// The print engine on an active company: print formats written into IMPRESO, the documents
// of a run in Temporal (Serie, Numero, Nombre, NumeroCopias) and their lines in LTemporal
// (Linea, LineaMemo, Importe, Instrucciones). Every print job is a PDF file of its own in the
// test's folder, raw jobs are recorded, the print dialog is answered by `dialogo` (unset:
// cancelled) and dialogs are answered in turn from `respuestas` ("SI"/"NO"/a typed text).
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

#include <QFile>
#include <QPrinter>
#include <poppler-qt6.h>

#include <memory>
#include <vector>

class MotorImpresion : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"IMPRESO", "CTRLIMPR"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
        }
        ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Laser"), QStringLiteral("Matricial")}; };
        ServiciosImpresoras().porDefecto = [] { return QStringLiteral("Laser"); };
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &impresora) {
            auto d = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            d->setOutputFormat(QPrinter::PdfFormat);
            d->setOutputFileName(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(trabajos.size())));
            trabajos.push_back(std::move(d));
            impresorasTrabajos << impresora;
            return trabajos.back().get();
        };
        ServiciosImpresoras().trabajoCrudo = [this](const QString &impresora, const QString &titulo, const QByteArray &datos) {
            crudos << impresora + u'|' + titulo;
            datosCrudos << datos;
            return errorCrudo;
        };
        SeleccionarImpresoraPorDefecto();
        TPrintDialog::AlEjecutar() = [this](TPrintDialog &d) {
            ++dialogosImpresion;
            return dialogo ? dialogo(d) : false;
        };
        TfGENEMENS::Presentar() = [this](TfGENEMENS &f) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            if (MensajeTipo == QLatin1String("P")) {
                ofrecidos << MensajeRespuesta;
                if (!respuestas.isEmpty()) MensajeRespuesta = respuestas.takeFirst();
                return int(TfGENEMENS::mrOk);
            }
            if (respuestas.isEmpty()) return int(TfGENEMENS::mrOk);
            return respuestas.takeFirst() == QLatin1String("SI") ? int(TfGENEMENS::mrYes) : int(TfGENEMENS::mrNo);
        };
        PrevisualizarImpreso = false;
        CodigoImpresoActual = QStringLiteral("F1");
        SinDialogosImpresion = false;
        MarcaAguaImpreso.clear();
        FormularioLlamadorImpreso.clear();
    }

    void TearDown() override
    {
        motor.reset();
        TfGENELIMP::AlPrevisualizar() = nullptr;
        TPrintDialog::AlEjecutar() = nullptr;
        SeleccionarImpresoraPorDefecto();
        ServiciosImpresoras() = TServiciosImpresoras{};
        trabajos.clear();
        EmpresaActiva::TearDown();
    }

    // A format row.
    void Formato(const QString &codigo, const QString &instrucciones, const QString &modo = QString(),
                 const QString &formato = QStringLiteral("A4"), const QString &impresora = QString(),
                 const QString &tablaControl = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, Modo, Formato, ImpresoraPorDefecto, "
                                "TablaControlImpresion, Instrucciones) VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", 'Formato ") + codigo + QStringLiteral("', ")
                 + Entrecomillar(modo) + u',' + Entrecomillar(formato) + u',' + Entrecomillar(impresora) + u','
                 + Entrecomillar(tablaControl) + u',' + Entrecomillar(instrucciones) + u')');
    }

    // The engine with its tables made; `lineas` adds LTemporal.
    TfGENELIMP &Motor(bool lineas = true, const QString &camposExtra = QString())
    {
        motor = std::make_unique<TfGENELIMP>();
        const QString CRLF = QStringLiteral("\r\n");
        QString script = QStringLiteral("Tabla Temporal") + CRLF + QStringLiteral("/C/1/Serie/ftString/5/*/") + CRLF
                         + QStringLiteral("/C/2/Numero/ftInteger/0/*/") + CRLF + QStringLiteral("/C/3/Nombre/ftString/40/")
                         + CRLF + QStringLiteral("/C/4/NumeroCopias/ftInteger/0/") + CRLF
                         + QStringLiteral("/C/5/CodigoImpreso/ftString/20/") + CRLF;
        int n = 6;
        for (const QString &c : camposExtra.split(u',', Qt::SkipEmptyParts))
            script += QStringLiteral("/C/%1/").arg(n++) + c + u'/' + CRLF;
        script += QStringLiteral("/I/1/<Primary>/Serie;Numero") + CRLF;
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, script));
        if (lineas) {
            const QString l = QStringLiteral("Tabla Temporal 2") + CRLF + QStringLiteral("/C/1/Serie/ftString/5/*/") + CRLF
                              + QStringLiteral("/C/2/Numero/ftInteger/0/*/") + CRLF
                              + QStringLiteral("/C/3/Linea/ftSmallint/0/*/") + CRLF
                              + QStringLiteral("/C/4/LineaMemo/ftSmallint/0/*/") + CRLF
                              + QStringLiteral("/C/5/Importe/ftFloat/0/") + CRLF
                              + QStringLiteral("/C/6/Instrucciones/ftString/200/") + CRLF
                              + QStringLiteral("/I/1/<Primary>/Serie;Numero;Linea;LineaMemo") + CRLF;
            EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, l));
            motor->LTemporal->SetIndexFieldNames(QStringLiteral("Serie;Numero;Linea;LineaMemo"));
            motor->LTemporal->SetMasterFields(QStringLiteral("Serie;Numero"));
        }
        return *motor;
    }

    // A document; its copies 0 leave the field empty.
    void Documento(const QString &serie, int numero, int copias = 0, const QString &formato = QString())
    {
        TKRMTable *t = motor->Temporal;
        t->Append();
        t->FieldByName(QStringLiteral("Serie"))->SetAsString(serie);
        t->FieldByName(QStringLiteral("Numero"))->SetAsInteger(numero);
        t->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Documento %1").arg(numero));
        if (copias) t->FieldByName(QStringLiteral("NumeroCopias"))->SetAsInteger(copias);
        if (!formato.isEmpty()) t->FieldByName(QStringLiteral("CodigoImpreso"))->SetAsString(formato);
        t->Post();
    }

    // A line of the document; its instruction runs before the line's elements.
    void Linea(const QString &serie, int numero, int linea, double importe, const QString &instrucciones)
    {
        TKRMTable *t = motor->LTemporal;
        t->Append();
        t->FieldByName(QStringLiteral("Serie"))->SetAsString(serie);
        t->FieldByName(QStringLiteral("Numero"))->SetAsInteger(numero);
        t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        t->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
        t->FieldByName(QStringLiteral("Importe"))->SetAsFloat(importe);
        t->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(instrucciones);
        t->Post();
    }

    // The text of each page of a print job (the job's file ends here).
    QStringList PaginasTrabajo(int n)
    {
        trabajos.at(size_t(n)).reset();
        // A job that never opened a page wrote no file.
        const QString archivo = dir.filePath(QStringLiteral("trabajo%1.pdf").arg(n));
        QStringList paginas;
        if (!QFile::exists(archivo)) return paginas;
        std::unique_ptr<Poppler::Document> d = Poppler::Document::load(archivo);
        if (!d) return paginas;
        for (int i = 0; i < d->numPages(); ++i) paginas << d->page(i)->text(QRectF()).simplified();
        return paginas;
    }

    std::unique_ptr<TfGENELIMP> motor;
    std::vector<std::unique_ptr<QPrinter>> trabajos;
    QStringList impresorasTrabajos;
    QStringList crudos;
    QList<QByteArray> datosCrudos;
    QString errorCrudo;
    std::function<bool(TPrintDialog &)> dialogo;
    int dialogosImpresion = 0;
    QStringList respuestas;
    QStringList ofrecidos;
};
