/*
 * Runs the confirmation form on the test's own data and catches what would reach a printer, a
 * print dialog or a preview. SetUp seeds orders and a format, saves global settings of the program
 * and puts hooks in place; TearDown undoes this for the next test. A test calls AbrirConfirmacion
 * first, since Generar works on the form it leaves in confirmacion. Cabecera, Pedidos and Lineas
 * read the tables of motor, so they need Generar before them; they share the cursor of Temporal,
 * and each starts again from its first row.
 */
#pragma once
// The order confirmation on the order entry's fixture: a confirmation format ("Pedido
// Cliente") that prints the header's number, customer and totals and each line's article,
// state and alternative version; orders 7 (lines "Pendiente", "Anulado", "Terminado") and 8 (a
// finished order with a pending line) of customer 5; user 7; a temporary folder of the test's
// own and no PDF delay; print jobs caught as PDF files and the print dialog and preview
// counted; the confirmation registered as the main window does.
#include "PedipediPrueba.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "genew/datos/KRMQuery.h"
#include "platform/ui/StatusBar.h"
#include "sales/PEDILCNF.h"

#include <QCheckBox>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <memory>
#include <vector>

// Formato stores this text as it stands in IMPRESO.Instrucciones. It is read with fromLatin1, so
// keep it to plain ASCII: an accented letter saved as UTF-8 would turn into two characters.
inline constexpr const char *kFormatoConfirmacion =
    "[SISTEMA]\r\nInicioLineas=40\r\nFinLineas=250\r\nAlturaLinea=5\r\n"
    "[CABECERA]\r\nText=10;10;40;CONFIRMACION\r\nCamp=60;10;30;NumeroRegistro\r\nCamp=100;10;80;Nombre\r\n"
    "Text=10;20;30;Subtotal\r\nCamp=60;20;30;Subtotal\r\n"
    "[LINEAS]\r\nCamp=10;0;40;CodigoArticulo\r\nCamp=60;0;30;Estado\r\nCamp=100;0;60;VersionAlternativa\r\n";

class ConfirmacionPedido : public FormularioPedidosCliente
{
protected:
    void SetUp() override
    {
        FormularioPedidosCliente::SetUp();
        // A skip or fatal failure in the base ends only the base's SetUp, so it has to be tested
        // again here before any table is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"), QStringLiteral("RESPDOC"), QStringLiteral("MONEDA")});
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        Formato(QStringLiteral("CONF1"), QStringLiteral("Pedido Cliente"));
        Pedido(7);
        LineaPedido(7, 1, QStringLiteral("TORNILLO"), 10, 2);
        LineaPedido(7, 2, QStringLiteral("TUERCA"), 5, 4, QStringLiteral("Anulado"));
        LineaPedido(7, 3, QStringLiteral("ARANDELA"), 1, 3, QStringLiteral("Terminado"));
        Pedido(8);
        // Only the header is changed, so the line added next keeps the state LineaPedido gives it
        // and differs from its order.
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET Estado = 'Terminado' WHERE NumeroRegistro = 8"));
        LineaPedido(8, 1, QStringLiteral("TORNILLO"), 2, 2);

        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        // Deleted first, so the insert works whether or not a user 7 is already there.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 7"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil) VALUES (7, 'Ana', 0)"));
        CodigoUsuarioActual = 7;

        carpetaTemporalAnterior = CarpetaTemporal;
        retardoAnterior = RetardoGrabacionPDF;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal")) + u'/';
        ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
        RetardoGrabacionPDF = 0;

        // One fixed printer name, so the result doesn't depend on the printers of the machine.
        ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Laser")}; };
        ServiciosImpresoras().porDefecto = [] { return QStringLiteral("Laser"); };
        // Gives each job its own file, numbered by the jobs so far: trabajo0.pdf, then
        // trabajo1.pdf. The printer name passed in is ignored. The fixture owns the printers and
        // hands out a raw pointer, which stays valid as the vector grows because the vector holds
        // unique_ptr, not the printers themselves.
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &) {
            auto d = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            d->setOutputFormat(QPrinter::PdfFormat);
            d->setOutputFileName(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(trabajos.size())));
            trabajos.push_back(std::move(d));
            return trabajos.back().get();
        };
        TPrintDialog::AlEjecutar() = [this](TPrintDialog &) {
            ++dialogosImpresion;
            return true;
        };
        TfGENELIMP::AlPrevisualizar() = [this](TfGENELIMP &) { ++previsualizaciones; };
        SeleccionListadoPedido = TSeleccionListadoPedido{};
        ImprimirDirectamente = false;
        RegistrarClaseFormulario<TfPEDILCNF>(QStringLiteral("TfPEDILCNF"));
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form and the engine go before the base's TearDown. If the form is already gone, the
        // QPointer is null and the delete does nothing.
        delete confirmacion.data();
        motor.reset();
        RegistrarClaseFormulario(QStringLiteral("TfPEDILCNF"), TFabricaFormulario());
        // The hooks outlive the fixture and capture it; left in place, they would be called on a
        // destroyed object in a later test.
        TfGENELIMP::AlPrevisualizar() = nullptr;
        TPrintDialog::AlEjecutar() = nullptr;
        ServiciosImpresoras() = TServiciosImpresoras{};
        SeleccionListadoPedido = TSeleccionListadoPedido{};
        ImprimirDirectamente = false;
        CodigoUsuarioActual = 0;
        CarpetaTemporal = carpetaTemporalAnterior;
        RetardoGrabacionPDF = retardoAnterior;
        FormularioPedidosCliente::TearDown();
    }

    void Formato(const QString &codigo, const QString &tipo)
    {
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Modo, Formato, Instrucciones) VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", 'Confirmación ") + codigo + QStringLiteral("', ") + Entrecomillar(tipo)
                 + QStringLiteral(", '', 'A4', ") + Entrecomillar(QString::fromLatin1(kFormatoConfirmacion)) + u')');
    }

    // The confirmation over every order of 2026.
    TfPEDILCNF &AbrirConfirmacion()
    {
        confirmacion = new TfPEDILCNF(QCoreApplication::instance());
        confirmacion->DesdeFecha->setText(QStringLiteral("1/1/2026"));
        confirmacion->HastaFecha->setText(QStringLiteral("31/12/2026"));
        dialogos.clear();
        return *confirmacion;
    }

    // The rows the form writes for the engine, kept in the test's engine.
    TfGENELIMP &Generar()
    {
        // The old engine is destroyed before the new one is built; assigning alone would build the
        // new one first and have both alive for a moment.
        motor.reset();
        motor = std::make_unique<TfGENELIMP>();
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfPEDILCNF::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfPEDILCNF::ScriptLTemporal(), -1));
        // The index starts with the column that links a line to its header. The link keeps
        // LTemporal to the rows of the current order in Temporal, which Lineas relies on;
        // LineaMemo orders the rows that share a Linea.
        motor->LTemporal->SetIndexFieldNames(QStringLiteral("NumeroRegistro;Linea;LineaMemo"));
        motor->LTemporal->SetMasterFields(QStringLiteral("NumeroRegistro"));
        motor->ImpresoraIncondicional = confirmacion->ImpresoraIncondicional;
        confirmacion->GenerarDocumentos(*motor);
        return *motor;
    }

    // A column of the header row of an order.
    Variant Cabecera(int numero, const char *columna)
    {
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger() == numero)
                return t->FieldByName(QString::fromLatin1(columna))->Value();
        // An order without a row gives this visible text, so a comparison fails with the reason in
        // its message.
        return Variant(QStringLiteral("<sin fila>"));
    }
    QStringList Pedidos()
    {
        QStringList n;
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next()) n << t->FieldByName(QStringLiteral("NumeroRegistro"))->AsString();
        return n;
    }
    // The rows of LTemporal, order by order: "order|line|order line" and a column's text.
    QStringList Lineas(const char *columna = nullptr)
    {
        QStringList filas;
        TKRMTable *t = motor->Temporal;
        TKRMTable *l = motor->LTemporal;
        // Moving the header changes the lines in view, so the inner loop starts over with First
        // for each order. A row with order 7, Linea 2, LineaRegistro 2 and Estado Anulado reads
        // "7|2|2|Anulado" when columna is "Estado".
        for (t->First(); !t->Eof(); t->Next())
            for (l->First(); !l->Eof(); l->Next()) {
                QString fila = QStringList{l->FieldByName(QStringLiteral("NumeroRegistro"))->AsString(),
                                           l->FieldByName(QStringLiteral("Linea"))->AsString(),
                                           l->FieldByName(QStringLiteral("LineaRegistro"))->AsString()}
                                   .join(u'|');
                if (columna) fila += u'|' + l->FieldByName(QString::fromLatin1(columna))->AsString();
                filas << fila;
            }
        return filas;
    }

    QStringList Textos() const
    {
        QStringList t;
        // Drops the part before the first bar and keeps later bars: "I|a|b" gives "a|b". An entry
        // without a bar gives an empty text.
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }
    // The text of a PDF file, its blanks simplified (pdftotext).
    static QString TextoPDF(const QString &archivo)
    {
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
        // Empty too when pdftotext can't be started or runs past the default 30 seconds.
        if (!texto.waitForFinished()) return {};
        return QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    }
    // Whether qpdf finds the file sound.
    static bool PDFCorrecto(const QString &archivo)
    {
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), archivo});
        // The exit code means something only after a normal exit. If qpdf can't be started the
        // result is false, and so it is for mere warnings, which qpdf reports with a code other
        // than 0.
        return qpdf.waitForFinished() && qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0;
    }
    QStringList ArchivosTemporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files | QDir::Hidden); }

    QPointer<TfPEDILCNF> confirmacion;
    std::unique_ptr<TfGENELIMP> motor;
    std::vector<std::unique_ptr<QPrinter>> trabajos;
    int dialogosImpresion = 0, previsualizaciones = 0;
    QString carpetaTemporalAnterior;
    int retardoAnterior = 0;
};
