/*
 * Prepares and dismantles what a test of the invoice listing form stands on, so that the test
 * itself only adds customers and invoices and opens the form. SetUp builds in layers, with the
 * tables first, then the user, the data modules, the form class and the print formats. TearDown
 * removes the forms before the modules and then puts the user code back. The module pointers, the
 * user code and the class registry are global state, so what SetUp changes there must be undone
 * before another fixture runs.
 */
#pragma once
// The invoice listing on an active company: the print engine's fixture (printer jobs as PDF
// files, dialogs answered from `respuestas`), the warehouse and invoicing data modules created
// as the main window creates them, the sales tables, user 9, the listing registered by class
// and its presets reset, and three formats: "F1" and "F2" of the invoice types (F2 first by
// description) and "T1" of type "Ticket".
#include "tests/genew/GenelimpPdfPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "sales/Factlfac.h"
#include "sales/Factmodu.h"
#include "warehouse/Almamodu.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>

class ListadoFacturas : public MotorImpresionPdf
{
protected:
    void SetUp() override
    {
        MotorImpresionPdf::SetUp();
        // A skip or a fatal assertion in the base leaves only the base's SetUp, so it has to be
        // tested again here; otherwise the lines below would run on a half-built environment.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"MONEDA", "SERIE", "CLIENTE", "ARTICULO", "ALBARAN", "LALBARAN", "FACTURA", "FACTURA2", "PARAFACT",
                              "PARAGENE", "PARAALMA", "AGENTE", "FPAGO"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            // ASSERT leaves SetUp at the first table that fails to open, and the streamed name
            // tells which one it was.
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        // Deleted before it is inserted, so a row 9 already in the general database cannot clash
        // with the new one.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
        nucleo->DatabaseGeneral->Execute(
            QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
        usuarioAnterior = CodigoUsuarioActual;
        CodigoUsuarioActual = 9;
        Crear(MDAlmacen);
        Crear(MDFacturacion);
        RegistrarClaseFormulario<TfFACTLFAC>(QStringLiteral("TfFACTLFAC"));
        InicializarSeleccionListadoFacturas();
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        // The descriptions run against the codes: by code F1 comes first, by description "A
        // Factura por correo" (F2) does. A test can therefore tell which order the listing used.
        Formato(QStringLiteral("F1"), QStringLiteral("Z Factura"), QStringLiteral("Factura"));
        Formato(QStringLiteral("F2"), QStringLiteral("A Factura por correo"), QStringLiteral("Factura E-Mail"));
        Formato(QStringLiteral("T1"), QStringLiteral("Ticket"), QStringLiteral("Ticket"));
        dialogos.clear();
    }

    void TearDown() override
    {
        // Deleting a form deletes its combo boxes' pop-ups, top-level widgets too: the forms
        // are picked first.
        QList<QPointer<TfFACTLFAC>> formas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TfFACTLFAC *>(w)) formas << f;
        // If deleting one form has already destroyed another, its QPointer is null by now and the
        // delete does nothing.
        for (const auto &f : formas) delete f.data();
        delete fFACTLFAC;
        RegistrarClaseFormulario(QStringLiteral("TfFACTLFAC"), TFabricaFormulario());
        InicializarSeleccionListadoFacturas();
        // Reverse order of creation: invoicing goes before the warehouse module.
        delete MDFacturacion;
        delete MDAlmacen;
        CodigoUsuarioActual = usuarioAnterior;
        MotorImpresionPdf::TearDown();
    }

    // Takes the pointer by reference so that the global itself is replaced. It is assigned before
    // ModuloDatosCreate runs, so code called from there already finds the new module through the
    // global.
    template <class M>
    static void Crear(M *&global)
    {
        delete global;
        global = new M(QCoreApplication::instance());
        global->ModuloDatosCreate(global);
    }

    // A format of the type that prints the invoice number and its lines' articles.
    void Formato(const QString &codigo, const QString &descripcion, const QString &tipo)
    {
        const QString instrucciones =
            QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=60"), QStringLiteral("FinLineas=250"),
                         QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                         QStringLiteral("Camp=10;10;0;NumeroFactura"), QStringLiteral("[LINEAS]"),
                         QStringLiteral("Camp=10;0;0;CodigoArticulo")})
                .join(QStringLiteral("\r\n"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, ImpresoraPorDefecto, Instrucciones) "
                                "VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", ") + Entrecomillar(descripcion) + u',' + Entrecomillar(tipo)
                 + QStringLiteral(", 'A4', 'Laser', ") + Entrecomillar(instrucciones) + u')');
    }

    void Cliente(int codigo, const QString &instrucciones)
    {
        // The instructions are substituted last, so a "%1" inside them is not taken for a
        // placeholder by a later arg().
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Instrucciones) VALUES (%1, %2, %3)")
                     .arg(codigo)
                     .arg(Entrecomillar(QStringLiteral("Cliente %1").arg(codigo)))
                     .arg(Entrecomillar(instrucciones)));
    }
    // Date and total are fixed and no lines are added: two invoices differ only in number and
    // customer, and a test that needs articles inserts the lines itself.
    void Factura(int numero, int cliente)
    {
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, TotalFactura) VALUES (%1, '2025-03-10', %2, 100)")
                     .arg(numero)
                     .arg(cliente));
    }

    // Dialogs raised while the form is built are dropped. A second call does not delete the
    // earlier form; TearDown looks for forms among the top-level widgets, not through this
    // pointer.
    TfFACTLFAC &Abrir()
    {
        forma = new TfFACTLFAC(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // Returns the program's standard output. If it does not start or takes over 30 seconds, the
    // result is a null string and *codigo keeps its old value, so the caller should preset it.
    static QString Herramienta(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
    {
        QProcess p;
        p.start(programa, argumentos);
        if (!p.waitForFinished(30000)) return QString();
        if (codigo) *codigo = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QPointer<TfFACTLFAC> forma;
    int usuarioAnterior = 0;
};
