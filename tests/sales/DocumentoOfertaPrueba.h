/*
 * Gives a test a working offer-printing environment and undoes the global state afterwards. A test
 * writes its data with Oferta and Linea, opens the form with Abrir and then calls Previsualizar,
 * which presses the list button. The hook that SetUp installs copies the engine's tables into
 * `capturas` during the preview, and Previsualizar returns the newest copy. Abrir has to come
 * before Previsualizar, because the latter works on `forma`. The data modules are process-wide
 * globals, so SetUp replaces them and TearDown deletes them.
 */
#pragma once
// The customer-offer document on an active company: the print engine's fixture (printer jobs
// as PDF files, dialogs answered from `respuestas`), the sales data modules created as the main
// window creates them, the offer tables and their masters, the document form registered by
// class, user 9, no PDF delay, a print format "Oferta Cliente" OC whose header prints the
// customer and whose lines print the article and the description, customer 5
// "Montajes O'Brien" and customer 6 "Talleres Norte". `capturas` collects, on each preview,
// the rows of the engine's Temporal and LTemporal and the form's status text.
#include "tests/genew/GenelimpPdfPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/datos/KRMQuery.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "production/MDEstadoPedidos.h"
#include "sales/Factmodu.h"
#include "sales/OCLILDOF.h"
#include "sales/Oclimodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QProcess>

class DocumentoOfertas : public MotorImpresionPdf
{
protected:
    using TFilas = QList<QMap<QString, QString>>;
    // Plain text copies taken while the preview runs, so a test can still read them after the
    // engine has moved or closed its tables.
    struct Captura
    {
        // Rows are maps from field name to text. `lineas` joins the lines of all headers in header
        // order: two offers with 2 and 3 lines give 2 entries in `cabeceras` and 5 in `lineas`.
        TFilas cabeceras, lineas;
        QString barraEstado;
    };

    void SetUp() override
    {
        MotorImpresionPdf::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before `nucleo` is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tables are opened before the statements below write to them. A failed ASSERT_TRUE
        // prints the table's name and leaves SetUp at once.
        for (const char *t : {"MONEDA", "SERIE", "CLIENTE", "DIRCCION", "ARTICULO", "PEDIDO", "LPEDIDO", "ALBARAN", "LALBARAN",
                              "OFERTA", "LOFERTA", "VISITA", "PARAPEDI", "PARAOCLI", "PARAFACT", "PARAGENE", "AGENTE", "FPAGO",
                              "TRANSPRT", "RESPCTA", "RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX", "EMAILFMT"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        // USUARIO is written through DatabaseGeneral, not through the company's connection.
        // Deleting user 9 first lets the insert succeed when the row is already there.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre) VALUES (9, 'Ventas')"));
        usuarioAnterior = CodigoUsuarioActual;
        CodigoUsuarioActual = 9;
        retardoAnterior = RetardoGrabacionPDF;
        RetardoGrabacionPDF = 0;
        // The creation order matters for TearDown, which deletes the modules in the reverse order.
        Crear(MDAlmacen);
        Crear(MDFacturacion);
        // Built by hand and not with Crear, so no ModuloDatosCreate call is made for this module.
        delete MDEstadoPedidos;
        MDEstadoPedidos = new TMDEstadoPedidos(QCoreApplication::instance());
        Crear(MDPedidos);
        Crear(MDOfertas);
        // The parameter row goes in after MDOfertas was created, so its Parametros table has to be
        // refreshed to show it.
        Ejecutar(QStringLiteral("INSERT INTO PARAOCLI (IdRegistro) VALUES (1)"));
        TModuloDatos::RefrescarTabla(MDOfertas->Parametros);
        RegistrarClaseFormulario<TfOCLILDOF>(QStringLiteral("TfOCLILDOF"));
        // The listing selection is a global. It is reset here and again in TearDown, so one test's
        // choice does not reach the next.
        SeleccionListadoOferta = TSeleccionListadoOferta();
        TfGENELIMP::AlPrevisualizar() = [this](TfGENELIMP &m) {
            Captura c;
            // LeerFilas leaves Temporal at its end, which is why the loop below starts again with
            // First. Rows whose LineaMemo is anything but 0 are dropped, so `lineas` can hold
            // fewer rows than LTemporal.
            c.cabeceras = LeerFilas(m.Temporal);
            // LTemporal shows the lines of the current header only.
            for (m.Temporal->First(); !m.Temporal->Eof(); m.Temporal->Next())
                for (const auto &fila : LeerFilas(m.LTemporal))
                    if (fila.value(QStringLiteral("LineaMemo")) == QLatin1String("0")) c.lineas << fila;
            // Without a global form the status text simply stays empty.
            if (fOCLILDOF) c.barraEstado = fOCLILDOF->StatusBar1->SimpleText();
            capturas << c;
        };
        // Emptying MONEDA first frees code 1 and leaves the euro as the sole currency.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        // The double quotes here and the apostrophe of customer 5 make the names awkward on
        // purpose for anything that builds SQL or quoted text from them. In the SQL literals ''
        // stores a single apostrophe.
        Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre) VALUES (3, 'Luis \"el Rápido\"')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, CodigoMoneda, Telefono, FAX, CIF, CopiasOferta, "
                                "DirecCorreoElectronico) VALUES (5, 'Montajes O''Brien', 'Montajes O''Brien S.L.', 1, '910', "
                                "'911', 'B55', 2, 'compras@obrien.test')"));
        // Customer 6 has no company name, telephone, tax number or e-mail, so it covers the case
        // of missing customer data.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda) VALUES (6, 'Talleres Norte', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo) VALUES ('TORNILLO', 'Tornillo M8', 'T-8'), "
                                "('TUERCA', 'Tuerca M8', ''), ('ACERO', 'Acero', '')"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET DescripcionAmpliada = 'Acero laminado' WHERE Codigo = 'ACERO'"));
        Formato(QStringLiteral("OC"), QStringLiteral("OFERTA CLIENTE"));
        // Cleared last, so that a test sees no message raised during the preparation.
        dialogos.clear();
    }

    void TearDown() override
    {
        // topLevelWidgets returns a list of its own, so forms can be deleted inside the loop. The
        // forms go before the data modules deleted further down.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfOCLILDOF *>(w)) delete w;
        delete fOCLILDOF;
        // An empty factory takes the place of the one registered in SetUp.
        RegistrarClaseFormulario(QStringLiteral("TfOCLILDOF"), TFabricaFormulario());
        SeleccionListadoOferta = TSeleccionListadoOferta();
        ImprimirDirectamente = false;
        delete MDOfertas;
        delete MDPedidos;
        delete MDEstadoPedidos;
        delete MDFacturacion;
        delete MDAlmacen;
        CodigoUsuarioActual = usuarioAnterior;
        RetardoGrabacionPDF = retardoAnterior;
        // The base goes last, because the modules above were created on top of what it set up.
        MotorImpresionPdf::TearDown();
    }

    template <class M>
    static void Crear(M *&global)
    {
        // Deleting first allows a call when the global already holds a module; deleting null does
        // nothing. The global is assigned before ModuloDatosCreate runs, so code in there that
        // reads it finds the new module.
        delete global;
        global = new M(QCoreApplication::instance());
        global->ModuloDatosCreate(global);
    }

    // A format of the type: the header prints the title, the number, the customer's name and
    // the letterhead; the lines the article, the description and the amount.
    void Formato(const QString &codigo, const QString &titulo, const QString &tipo = QStringLiteral("Oferta Cliente"))
    {
        // The title enters the instructions as it is. Quoting is done once, on the whole text,
        // when the INSERT is put together.
        const QString instrucciones =
            QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=250"),
                         QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                         QStringLiteral("Text=10;10;0;") + titulo, QStringLiteral("Camp=60;10;0;NumeroOferta"),
                         QStringLiteral("Camp=10;20;90;Membrete;5"), QStringLiteral("Camp=120;20;0;NombreAgente"),
                         QStringLiteral("[LINEAS]"), QStringLiteral("Camp=10;0;0;CodigoArticulo"),
                         QStringLiteral("Camp=50;0;100;Descripcion"), QStringLiteral("Camp=160;0;30;Importe;D;#,##0.00")})
                .join(QStringLiteral("\r\n"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, ImpresoraPorDefecto, Instrucciones) "
                                "VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", ") + Entrecomillar(QStringLiteral("Formato ") + titulo) + u','
                 + Entrecomillar(tipo) + QStringLiteral(", 'A4', 'Laser', ") + Entrecomillar(instrucciones) + u')');
    }

    void Oferta(int numero, int cliente, const QString &fecha = QStringLiteral("2025-03-10"), const QString &agente = QStringLiteral("3"))
    {
        // The name is read back from CLIENTE, so the customer must exist or the offer gets an
        // empty name. `agente` goes in without quotes, which lets a caller pass NULL as well as a
        // number.
        Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, FechaOferta, CodigoCliente, Nombre, Direccion, CodigoPostal, Poblacion, "
                                "CodigoMoneda, Cambio, CodigoAgente, EstadoGlobal) VALUES (%1, '%2', %3, %4, 'Calle \"Mayor\" 1', "
                                "'41001', 'Sevilla', 1, 1, %5, 'Ofertada')")
                     .arg(numero)
                     .arg(fecha)
                     .arg(cliente)
                     .arg(Entrecomillar(Valor(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = %1").arg(cliente))))
                     .arg(agente));
    }
    void Linea(int numero, int linea, const QString &articulo, const QString &descripcion, double cantidad, double precio)
    {
        // The discount is fixed at 10 percent and Importe already includes it: 4 units at 2.5 give
        // 4 * 2.5 * 0.9 = 9. QString::arg writes the numbers with a decimal point whatever the
        // locale, as SQL needs.
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Importe, "
                                "PorcentajeIVA, Estado, Version) VALUES (%1, %2, %3, %4, %5, %6, 10, %7, 21, 'Ofertada', "
                                "'VERSION-LARGA-2025')")
                     .arg(numero)
                     .arg(linea)
                     .arg(Entrecomillar(articulo))
                     .arg(Entrecomillar(descripcion))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(cantidad * precio * 0.9));
    }
    void Instrucciones(int cliente, const QString &texto)
    {
        // An update, so the customer must already be there; with an unknown code nothing changes.
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = %1 WHERE Codigo = %2").arg(Entrecomillar(texto)).arg(cliente));
    }
    // First row of the query's result, or an empty string when there are no rows.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    // The form on every offer of 2025 and before: the ranges wide open.
    TfOCLILDOF &Abrir()
    {
        // The application is the parent, and `forma` just watches the form. A second call opens
        // another form and leaves the first one to TearDown.
        forma = new TfOCLILDOF(QCoreApplication::instance());
        forma->DesdeFechaOferta->SetText(QStringLiteral("1/1/2000"));
        forma->HastaFechaOferta->SetText(QStringLiteral("31/12/2030"));
        dialogos.clear();
        return *forma;
    }
    // A previewed run; its capture.
    Captura Previsualizar()
    {
        // The count before the run shows whether the hook fired. If the listing stops at a
        // message, the check fails with the text of the dialogs and an empty Captura is returned,
        // so the test goes on and must not assume that rows exist.
        const int antes = capturas.size();
        forma->VisualizacionPrevia->SetChecked(true);
        forma->pbListarClick(forma->pbListar);
        EXPECT_EQ(capturas.size(), antes + 1) << dialogos.join(u'\n').toStdString();
        return capturas.size() > antes ? capturas.last() : Captura();
    }

    static TFilas LeerFilas(TKRMTable *t)
    {
        TFilas filas;
        // A null or closed table reads as no rows. Otherwise the table's cursor is moved and ends
        // up past the last row.
        if (!t || !t->Active()) return filas;
        for (t->First(); !t->Eof(); t->Next()) {
            QMap<QString, QString> fila;
            // A null column reads empty (a number's text would read "0").
            for (const TField *f : t->Fields()) fila.insert(f->FieldName(), f->IsNull() ? QString() : f->AsString());
            filas << fila;
        }
        return filas;
    }
    // A tool's standard output; its exit code in `codigo`.
    static QString Herramienta(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
    {
        QProcess p;
        p.start(programa, argumentos);
        // A program that does not start or needs more than 30 seconds gives an empty string and
        // leaves `codigo` untouched, so the caller should set it beforehand to a value that means
        // failure.
        if (!p.waitForFinished(30000)) return QString();
        if (codigo) *codigo = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QList<Captura> capturas;
    // Becomes null by itself when the form is deleted.
    QPointer<TfOCLILDOF> forma;
    int usuarioAnterior = 0;
    int retardoAnterior = 0;
};
