#pragma once
// The delivery-note listing on an active company: the print engine's fixture (printer jobs
// as PDF files, dialogs answered from `respuestas`), the warehouse and invoicing data modules
// created as the main window creates them, the sales tables, user 9, the listing registered
// by class and its presets reset, and three formats: "A1" and "A2" of the delivery-note types
// (A2 first by description) and "T1" of type "Ticket".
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
#include "sales/Factlalb.h"
#include "sales/Factmodu.h"
#include "warehouse/Almamodu.h"

#include <QApplication>
#include <QPointer>

class ListadoAlbaranes : public MotorImpresionPdf
{
protected:
    void SetUp() override
    {
        MotorImpresionPdf::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"MONEDA", "CLIENTE", "ARTICULO", "ALBARAN", "LALBARAN", "PARAFACT", "PARAGENE", "PARAALMA"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
        nucleo->DatabaseGeneral->Execute(
            QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
        usuarioAnterior = CodigoUsuarioActual;
        CodigoUsuarioActual = 9;
        Crear(MDAlmacen);
        Crear(MDFacturacion);
        RegistrarClaseFormulario<TfFACTLALB>(QStringLiteral("TfFACTLALB"));
        InicializarSeleccionListadoAlbaranes();
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        FormatoAlbaran(QStringLiteral("A1"), QStringLiteral("Z Albarán"), QStringLiteral("Albaran"));
        FormatoAlbaran(QStringLiteral("A2"), QStringLiteral("A Albarán por correo"), QStringLiteral("Albaran E-Mail"));
        FormatoAlbaran(QStringLiteral("T1"), QStringLiteral("Ticket"), QStringLiteral("Ticket"));
        dialogos.clear();
    }

    void TearDown() override
    {
        // Deleting a form deletes its combo boxes' pop-ups, top-level widgets too: the forms
        // are picked first.
        QList<QPointer<TfFACTLALB>> formas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TfFACTLALB *>(w)) formas << f;
        for (const auto &f : formas) delete f.data();
        delete fFACTLALB;
        RegistrarClaseFormulario(QStringLiteral("TfFACTLALB"), TFabricaFormulario());
        InicializarSeleccionListadoAlbaranes();
        delete MDFacturacion;
        delete MDAlmacen;
        CodigoUsuarioActual = usuarioAnterior;
        MotorImpresionPdf::TearDown();
    }

    template <class M>
    static void Crear(M *&global)
    {
        delete global;
        global = new M(QCoreApplication::instance());
        global->ModuloDatosCreate(global);
    }

    // A format of the type that prints the note's number.
    void FormatoAlbaran(const QString &codigo, const QString &descripcion, const QString &tipo)
    {
        const QString instrucciones =
            QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=60"), QStringLiteral("FinLineas=250"),
                         QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                         QStringLiteral("Camp=10;10;0;NumeroAlbaran")})
                .join(QStringLiteral("\r\n"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, ImpresoraPorDefecto, Instrucciones) "
                                "VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", ") + Entrecomillar(descripcion) + u',' + Entrecomillar(tipo)
                 + QStringLiteral(", 'A4', 'Laser', ") + Entrecomillar(instrucciones) + u')');
    }

    // A note of the customer on the date (yyyy-mm-dd) with one line per invoice number given
    // (0: a line not invoiced).
    void Albaran(int numero, int cliente, const char *fecha, const QList<int> &facturas = {})
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (%1, '%2', %3)")
                     .arg(numero)
                     .arg(QString::fromLatin1(fecha))
                     .arg(cliente));
        int linea = 0;
        for (int factura : facturas)
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, NumeroFactura) "
                                    "VALUES (%1, %2, 'TORNILLO', 1, %3)")
                         .arg(numero)
                         .arg(++linea)
                         .arg(factura));
    }

    TfFACTLALB &Abrir()
    {
        forma = new TfFACTLALB(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // An engine for the form's run, with a document table keyed by the note's number and a
    // lines table, as the form's own tables will be.
    TfGENELIMP &MotorDelListado(TfFACTLALB &f)
    {
        motor = std::make_unique<TfGENELIMP>();
        const QString CRLF = QStringLiteral("\r\n");
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, QStringLiteral("Tabla Temporal 1") + CRLF
                                                                 + QStringLiteral("/C/1/NumeroAlbaran/ftInteger/0/*/") + CRLF
                                                                 + QStringLiteral("/I/1/<Primary>/NumeroAlbaran") + CRLF));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, QStringLiteral("Tabla Temporal 2") + CRLF
                                                                  + QStringLiteral("/C/1/NumeroAlbaran/ftInteger/0/*/") + CRLF
                                                                  + QStringLiteral("/C/2/Linea/ftSmallint/0/*/") + CRLF
                                                                  + QStringLiteral("/C/3/LineaMemo/ftSmallint/0/*/") + CRLF
                                                                  + QStringLiteral("/I/1/<Primary>/NumeroAlbaran;Linea;LineaMemo")
                                                                  + CRLF));
        f.Motor = motor.get();
        return *motor;
    }

    QPointer<TfFACTLALB> forma;
    int usuarioAnterior = 0;
};
