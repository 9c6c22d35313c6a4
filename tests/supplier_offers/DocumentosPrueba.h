#pragma once
// The request and offer documents on an active company: the print engine's fixture (printer
// jobs as PDF files, dialogs answered from `respuestas`), the supplier-offer module, the
// document tables and their masters, the two document forms registered by class, and print
// formats that write what a document row holds ("Solicitud Oferta" FS, "Oferta Proveedor" FO).
// `capturas` collects, on each preview, the rows of the engine's Temporal and LTemporal.
#include "tests/genew/GenelimpPdfPrueba.h"

#include "genew/modulo/RegistroFormularios.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "supplier_offers/OPROLDOF.h"
#include "supplier_offers/OPROLDSO.h"
#include "offers/Opromodu.h"

#include <QMap>
#include <QPointer>

class DocumentosOfertas : public MotorImpresionPdf
{
protected:
    // The rows of one table, each a map of column to text.
    using TFilas = QList<QMap<QString, QString>>;
    struct Captura
    {
        TFilas cabeceras, lineas;
        QString barraEstado;
    };

    void SetUp() override
    {
        MotorImpresionPdf::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"SOLICTD", "LSOLICTD", "OFERTAP", "LOFERTAP", "SERIE"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString())) << tabla;
        for (const char *tabla : {"PROVEEDR", "ARTICULO", "FPAGO", "MONEDA", "TRANSPRT"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        auto *modulo = new TMDOfProveedor(QCoreApplication::instance());
        modulo->ModuloDatosCreate(modulo);
        MDOfProveedor = modulo;
        RegistrarClaseFormulario<TfOPROLDSO>(QStringLiteral("TfOPROLDSO"));
        RegistrarClaseFormulario<TfOPROLDOF>(QStringLiteral("TfOPROLDOF"));
        TfGENELIMP::AlPrevisualizar() = [this](TfGENELIMP &m) {
            Captura c;
            c.cabeceras = LeerFilas(m.Temporal);
            // The memo continuation rows the engine adds are not the document's.
            for (const auto &fila : LeerFilas(m.LTemporal))
                if (fila.value(QStringLiteral("LineaMemo")) == QLatin1String("0")) c.lineas << fila;
            if (fOPROLDOF) c.barraEstado = fOPROLDOF->StatusBar1->SimpleText();
            if (fOPROLDSO) c.barraEstado = fOPROLDSO->StatusBar1->SimpleText();
            capturas << c;
            if (durantePrevisualizacion) durantePrevisualizacion();
        };
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, Telefono, FAX, CIF, PersonaContacto) "
                                "VALUES (56, 'Aceros O''Neil', '910', '911', 'B123', 'Luis')"));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA WHERE Codigo = 2"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura) VALUES (2, 'Dólar', 'USD')"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (3, 'Transportes Sur')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (4, 'Contado')"));
        FormatoDocumento(QStringLiteral("FS"), QStringLiteral("Solicitud Oferta"), QStringLiteral("SOLICITUD"));
        FormatoDocumento(QStringLiteral("FO"), QStringLiteral("Oferta Proveedor"), QStringLiteral("OFERTA"));
        dialogos.clear();
    }

    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TListadoDocumento *>(w)) delete w;
        RegistrarClaseFormulario(QStringLiteral("TfOPROLDSO"), TFabricaFormulario());
        RegistrarClaseFormulario(QStringLiteral("TfOPROLDOF"), TFabricaFormulario());
        ImprimirDirectamente = false;
        SufijoImpresoOferta.clear();
        MotorImpresionPdf::TearDown();
    }

    static TFilas LeerFilas(TKRMTable *t)
    {
        TFilas filas;
        if (!t || !t->Active()) return filas;
        for (t->First(); !t->Eof(); t->Next()) {
            QMap<QString, QString> fila;
            for (const TField *f : t->Fields()) fila.insert(f->FieldName(), f->AsString());
            filas << fila;
        }
        return filas;
    }

    // A format of the type whose header prints the title, the number and the membrete and
    // whose lines print the line's article and description.
    void FormatoDocumento(const QString &codigo, const QString &tipo, const QString &titulo,
                          const QString &campoNumero = QString())
    {
        const QString numero = campoNumero.isEmpty()
            ? (tipo == QLatin1String("Oferta Proveedor") ? QStringLiteral("NumeroOferta") : QStringLiteral("NumeroSolicitud"))
            : campoNumero;
        const QString instrucciones = QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"),
                                                   QStringLiteral("FinLineas=250"), QStringLiteral("AlturaLinea=5"),
                                                   QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                                                   QStringLiteral("Text=10;10;0;") + titulo,
                                                   QStringLiteral("Camp=60;10;0;") + numero,
                                                   QStringLiteral("Camp=10;20;90;Membrete;5"), QStringLiteral("[LINEAS]"),
                                                   QStringLiteral("Camp=10;0;0;CodigoArticulo"),
                                                   QStringLiteral("Camp=50;0;120;Descripcion")})
                                          .join(QStringLiteral("\r\n"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, ImpresoraPorDefecto, "
                                "Instrucciones) VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", ") + Entrecomillar(QStringLiteral("Formato ") + titulo) + u','
                 + Entrecomillar(tipo) + QStringLiteral(", 'A4', 'Laser', ") + Entrecomillar(instrucciones) + u')');
    }

    TMDOfProveedor &Modulo() { return *MDOfProveedor; }

    // The text of a PDF file, its blanks simplified; the pages joined by one blank.
    static QString TextoPdf(const QString &archivo) { return TextosPaginas(archivo).join(u' '); }

    QList<Captura> capturas;
    std::function<void()> durantePrevisualizacion;
};
