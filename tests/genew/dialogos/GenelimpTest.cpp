// The engine's calling protocol: the format of each document, the messages that end a run,
// the printer dialog and the printer chosen, and the modes that never preview (Word
// documents: GenelimpWordTest.cpp).
#include "tests/genew/GenelimpPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Crlf.h"

namespace {


// Drives the print engine from stored format to finished output and checks what comes out:
// messages in dialogos, printer jobs in trabajos, raw jobs in crudos. A test stores a format with
// Formato, creates the engine with Motor, adds rows with Documento and then calls
// ImprimirDocumento. Globals such as SinDialogosImpresion and MarcaAguaImpreso have to be set
// before Motor, while the engine's own members are set between Motor and the run. Tests that loop
// over cases destroy the engine with motor.reset() before the next case creates its own.
class ProtocoloImpresion : public MotorImpresion
{
};

// Builds the smallest useful format, a header with one text. The third number is a width, and 0
// leaves the text uncut; the text mode test uses 4 there and gets "Cami" from "Camión".
QString Cabecera(const QString &texto)
{
    return QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;") + texto;
}

} // namespace

TEST_F(ProtocoloImpresion, MensajesQueTerminanLaEjecucion)
{
    struct Caso
    {
        const char *codigoActual;
        bool conDocumento;
        const char *mensaje;
    };
    // Each row breaks one condition: no format code, a code with no stored format, and a good
    // format with no documents.
    const Caso casos[] = {
        {"", true, "A|¡El formato del Impreso no está definido!"},
        {"NOEXISTE", true, "A|¡No existe el formato del Impreso!"},
        {"F1", false, "I|¡No hay datos para procesar!"},
    };
    Formato(QStringLiteral("F1"), Cabecera(QStringLiteral("UNO")), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        // The list grows with every message, so it is emptied to let the exact comparison below
        // see this case alone.
        dialogos.clear();
        CodigoImpresoActual = QString::fromUtf8(c.codigoActual);
        TfGENELIMP &m = Motor(false);
        if (c.conDocumento) Documento(QStringLiteral("A"), 1);
        m.ImprimirDocumento();
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(trabajos.empty());
        // The run has to stop before it asks for a printer, not just before it prints.
        EXPECT_EQ(dialogosImpresion, 0);
        motor.reset();
    }
}

// Documents 1 and 3 print UNO, the text of F1, and document 2 prints DOS. Both the name "Por
// Defecto" and an omitted name therefore fall back to the current format, and the mixed pages stay
// in one job, in document order.
TEST_F(ProtocoloImpresion, CadaDocumentoConSuFormatoYPorDefectoElActual)
{
    Formato(QStringLiteral("F1"), Cabecera(QStringLiteral("UNO")), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    Formato(QStringLiteral("F2"), Cabecera(QStringLiteral("DOS")), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1, 0, QStringLiteral("Por Defecto"));
    Documento(QStringLiteral("A"), 2, 0, QStringLiteral("F2"));
    Documento(QStringLiteral("A"), 3);
    m.ImprimirDocumento();
    EXPECT_EQ(PaginasTrabajo(0), (QStringList{QStringLiteral("UNO"), QStringLiteral("DOS"), QStringLiteral("UNO")}));
}

TEST_F(ProtocoloImpresion, DialogoDeImpresoraSegunElNombreYSinDialogos)
{
    struct Caso
    {
        const char *impresoraFormato;
        const char *incondicional;
        bool sinDialogos;
        bool dialogo;
        const char *impresoraTrabajo;
    };
    // A printer named by the format or by ImpresoraIncondicional skips the dialog even when the
    // preset is false. "Predeterminada" skips it only with the preset on, and an empty name or
    // "Ninguna" asks even then.
    const Caso casos[] = {
        {"Predeterminada", "", true, false, "Laser"},
        {"", "", true, true, "Laser"},
        {"Ninguna", "", true, true, "Laser"},
        {"Matricial", "", false, false, "Matricial"},
        {"", "Matricial", false, false, "Matricial"},
        {"Predeterminada", "", false, true, "Laser"},
        // A printer that is not installed is the default one.
        {"", "Inexistente", true, false, "Laser"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        // A fresh code per row, F0 to F6, keeps the stored formats apart.
        const QString codigo = QStringLiteral("F%1").arg(n++);
        Formato(codigo, Cabecera(QStringLiteral("UNO")), QString(), QStringLiteral("A4"),
                QString::fromUtf8(c.impresoraFormato));
        CodigoImpresoActual = codigo;
        // Set again on each row and before Motor, because destroying the previous engine turned it
        // off.
        SinDialogosImpresion = c.sinDialogos;
        dialogosImpresion = 0;
        impresorasTrabajos.clear();
        // Accepts without choosing a printer, so the rows that open the dialog end on the default
        // one, Laser.
        dialogo = [](TPrintDialog &) { return true; };
        TfGENELIMP &m = Motor(false);
        m.ImpresoraIncondicional = QString::fromUtf8(c.incondicional);
        Documento(QStringLiteral("A"), 1);
        m.ImprimirDocumento();
        EXPECT_EQ(dialogosImpresion, c.dialogo ? 1 : 0);
        EXPECT_EQ(impresorasTrabajos, QStringList{QString::fromUtf8(c.impresoraTrabajo)});
        motor.reset();
        // Destroying the engine resets the preset.
        EXPECT_FALSE(SinDialogosImpresion);
    }
}

// No handler is installed for the dialog here, which counts as cancelling it: the dialog is shown
// once and no job is started.
TEST_F(ProtocoloImpresion, DialogoCanceladoNoImprimeNada)
{
    Formato(QStringLiteral("F1"), Cabecera(QStringLiteral("UNO")));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1);
    m.ImprimirDocumento();
    EXPECT_EQ(dialogosImpresion, 1);
    EXPECT_TRUE(trabajos.empty());
}

TEST_F(ProtocoloImpresion, PapelTituloYOrientacionDelFormato)
{
    struct Caso
    {
        const char *formato;
        QPageSize::PageSizeId papel;
        QPageLayout::Orientation orientacion;
        const char *descripcion;
    };
    // The suffix "-Apaisado" turns the page to landscape, and "100x150" is read as width by height
    // in millimetres and gives a custom size.
    const Caso casos[] = {
        {"A4", QPageSize::A4, QPageLayout::Portrait, "Factura"},
        {"A5-Apaisado", QPageSize::A5, QPageLayout::Landscape, ""},
        {"100x150", QPageSize::Custom, QPageLayout::Portrait, ""},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.formato);
        const QString codigo = QStringLiteral("P%1").arg(n++);
        Formato(codigo, Cabecera(QStringLiteral("UNO")), QString(), QString::fromUtf8(c.formato), QStringLiteral("Laser"));
        Ejecutar(QStringLiteral("UPDATE IMPRESO SET Descripcion = ") + Entrecomillar(QString::fromUtf8(c.descripcion))
                 + QStringLiteral(" WHERE Codigo = ") + Entrecomillar(codigo));
        CodigoImpresoActual = codigo;
        TfGENELIMP &m = Motor(false);
        Documento(QStringLiteral("A"), 1);
        m.ImprimirDocumento();
        // Jobs pile up over the loop and n has already been advanced, so the second row expects 2
        // jobs and its own is the last.
        ASSERT_EQ(trabajos.size(), size_t(n));
        QPrinter &t = *trabajos.back();
        EXPECT_EQ(t.pageLayout().pageSize().id(), c.papel);
        EXPECT_EQ(t.pageLayout().orientation(), c.orientacion);
        // toSize() rounds, which absorbs the small error of converting the size between units.
        if (c.papel == QPageSize::Custom)
            EXPECT_EQ(t.pageLayout().pageSize().size(QPageSize::Millimeter).toSize(), QSize(100, 150));
        // An empty description falls back to a title made from the code, "Listado de Impreso P1"
        // for the second row.
        EXPECT_EQ(t.docName(), *c.descripcion ? QString::fromUtf8(c.descripcion)
                                              : QStringLiteral("Listado de Impreso ") + codigo);
        motor.reset();
    }
}

TEST_F(ProtocoloImpresion, ModoASCIINuncaPrevisualizaYEnviaElTextoEnCrudo)
{
    Formato(QStringLiteral("F1"), QString(), QStringLiteral("ASCII"));
    PrevisualizarImpreso = true;
    TfGENELIMP &m = Motor(false, QStringLiteral("StreamASCII/ftMemo/0"));
    EXPECT_FALSE(PrevisualizarImpreso);
    // The escape literal is split because E is a hexadecimal digit and would otherwise be read as
    // part of \x1b.
    for (const QString &texto : {QStringLiteral("Año 1\r\n"), QStringLiteral("\x1b" "E€")}) {
        m.Temporal->Append();
        m.Temporal->FieldByName(QStringLiteral("Serie"))->SetAsString(QStringLiteral("A"));
        m.Temporal->FieldByName(QStringLiteral("Numero"))->SetAsInteger(m.Temporal->RecordCount() + 1);
        m.Temporal->FieldByName(QStringLiteral("StreamASCII"))->SetAsString(texto);
        m.Temporal->Post();
    }
    // A cancelled dialog prints nothing.
    m.ImprimirDocumento();
    EXPECT_EQ(dialogosImpresion, 1);
    EXPECT_TRUE(crudos.isEmpty());
    dialogo = [](TPrintDialog &) {
        SeleccionarImpresora(QStringLiteral("Matricial"));
        return true;
    };
    m.ImprimirDocumento();
    ASSERT_EQ(crudos, QStringList{QStringLiteral("Matricial|Formato F1")});
    // Both rows leave joined in a single job, encoded in code page 1252, where ñ and € take one
    // byte each.
    EXPECT_EQ(datosCrudos.first(), Cp1252::encode(QStringLiteral("Año 1\r\n\x1b" "E€")));
    EXPECT_TRUE(trabajos.empty());
    // A refused job is reported.
    errorCrudo = QStringLiteral("sin papel");
    // The accepting handler is still in place, so the run gets as far as sending, and the error
    // text is added after "Motivo: ".
    m.ImprimirDocumento();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Error Imprimiendo!. Motivo: sin papel")));
}

TEST_F(ProtocoloImpresion, ModoTextoEnviaLineasYColumnasEnCrudo)
{
    Formato(QStringLiteral("F1"),
            QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=5"), QStringLiteral("FinLineas=60"),
                        QStringLiteral("AlturaLinea=1"), QStringLiteral("[CABECERA]"), QStringLiteral("Text=3;2;0;Pedido"),
                        QStringLiteral("Asci=27,69,,70"), QStringLiteral("[LINEAS]"), QStringLiteral("Text=0;0;4;Camión")}
                .join(kCRLF),
            QStringLiteral("Texto"), QStringLiteral("A4"), QStringLiteral("Matricial"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    Linea(QStringLiteral("A"), 1, 1, 0, QString());
    m.ImprimirDocumento();
    ASSERT_EQ(crudos.size(), 1);
    EXPECT_EQ(crudos.first(), QStringLiteral("Matricial|Formato F1"));
    // Line 2 of the header, then the line at 5: three line feeds; the width cuts the text.
    EXPECT_EQ(datosCrudos.first(), QByteArray("\n\n   Pedido\r\x1b" "E\n\n\nCami\r"));
}

TEST_F(ProtocoloImpresion, MarcaDeAguaEnLaCabecera)
{
    Formato(QStringLiteral("F1"), Cabecera(QStringLiteral("UNO")), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    MarcaAguaImpreso = QStringLiteral("DUPLICADO");
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 1);
    m.ImprimirDocumento();
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().contains(QLatin1String("DUPLICADO")));
    motor.reset();
    // Destroying the engine clears the watermark, so it cannot reach the next run.
    EXPECT_TRUE(MarcaAguaImpreso.isEmpty());
}

TEST_F(ProtocoloImpresion, ListadoCanceladoNoImprime)
{
    Formato(QStringLiteral("F1"), Cabecera(QStringLiteral("UNO")), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    ListadoCancelado = true;
    TfGENELIMP &m = Motor(false);
    // Creating the engine clears the flag; Escape while the caller fills the tables raises it.
    EXPECT_FALSE(ListadoCancelado);
    Documento(QStringLiteral("A"), 1);
    ListadoCancelado = true;
    m.ImprimirDocumento();
    // Lowered by hand because the flag is global and would outlive this test.
    ListadoCancelado = false;
    EXPECT_TRUE(trabajos.empty());
    // A cancelled listing ends silently, unlike a run without data, which shows a message.
    EXPECT_TRUE(dialogos.isEmpty());
}
