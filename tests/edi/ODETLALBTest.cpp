// The EDI dispatch document listing: the header with the unloading point, plate, carrier and
// all the note's packages, the lines by article (the quantity of its last package, the total,
// the unit or "PCE", the order reference and latest delivery instruction of its note line, the
// label ranges), the checks of the typed selection and the document printed into a PDF.
#include "ListadoAlbaranEDIPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "edi/ODETLALB.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>

namespace {

class ListadoAlbaranEDI : public EnCadaMotor<ListadoAlbaranEDIPrueba>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<ListadoAlbaranEDIPrueba>::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here before using the database.
        if (IsSkipped() || HasFatalFailure()) return;
        PresetListadoAlbaranEDI = TPresetListadoAlbaran();
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoDireccionEnvio = 'D1'"));
        Ejecutar(QStringLiteral("UPDATE CLIEARTI SET CantidadPorEnvase = 12.5 WHERE CodigoArticulo = 'TOR'"));
        // Order 500 has no reference of its own; order 501 has one.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido) VALUES (500, '2025-02-01', 7, ''), "
                                "(501, '2025-02-01', 7, 'PED''501')"));
        // Two delivery instructions cover order line 500/1; none covers 501/1.
        Ejecutar(QStringLiteral("INSERT INTO DELINS (NumeroMensaje, CodigoCliente, FechaMensaje) VALUES ('M1', 7, '2025-03-01'), "
                                "('M2', 7, '2025-03-09'), ('M3', 7, '2025-03-20')"));
        // M2 is the latest instruction for 500/1, so the listing must show 09/03/2025. M3 is later
        // still, but covers 500/2 and must not be taken.
        Ejecutar(QStringLiteral("INSERT INTO LDELINS (NumeroMensaje, Linea, NumeroRegistro, LineaRegistro) VALUES ('M1', 1, 500, 1), "
                                "('M2', 1, 500, 1), ('M3', 1, 500, 2)"));
        LineaAlbaran(1, "TOR", "Tornillo M8", 500, 1, "L-7");
        LineaAlbaran(2, "EJE", "Eje 20", 501, 1);
        LineaAlbaran(3, "TOR", "Tornillo M8", 500, 1, "L-8");
        // The quote is doubled because the value ends up inside an SQL literal; the stored code is
        // CAJ'A.
        Paquete(1, 1, 10, 2.1, "CAJ''A", "00001234", "00005001");
        Paquete(2, 2, 25, 9.5, "PAL", "00002000", "00006000");
        Paquete(3, 1, 10, 2.1, "CAJ''A", "00001235", "00005002");
        Paquete(4, 3, 12.5, 2.6, "CAJ''A", "00001236", "00005003");
        Paquete(5, 9, 7, 3.5);
        dialogos.clear();
    }
    void TearDown() override
    {
        delete forma.data();
        EnCadaMotor<ListadoAlbaranEDIPrueba>::TearDown();
    }
    // A preset must be assigned before this call, since the form reads it while opening.
    TfODETLALB &Abrir()
    {
        forma = new TfODETLALB(QCoreApplication::instance());
        return *forma;
    }
    QPointer<TfODETLALB> forma;
};

TEST_P(ListadoAlbaranEDI, UnaLineaPorArticuloConSuPedidoInstruccionYEtiquetas)
{
    TfODETLALB &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Documento de Expedición EDI"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ALBEDI"));
    EXPECT_TRUE(f.EditFechaLlegada->text().isEmpty());
    EXPECT_FALSE(f.EditHoraLlegada->text().isEmpty());
    f.EditMatricula->setText(QStringLiteral("1234-BCD"));
    // A two-digit year is accepted: 6/3/25 is stored as 06/03/2025.
    f.EditFechaLlegada->setText(QStringLiteral("6/3/25"));
    f.EditHoraLlegada->setText(QStringLiteral("14:30"));
    CapturarWidget(f, QStringLiteral("listado_albaran_edi"));
    Rellenar(f, TfODETLALB::ScriptTemporal(), TfODETLALB::ScriptLTemporal());
    // A fatal failure inside Rellenar ends only that helper; without this check the test would go
    // on with tables not filled.
    if (HasFatalFailure()) return;
    // Five packing rows whatever their articles and lines.
    EXPECT_EQ(Tabla(motor->Temporal, {"NumeroAlbaran", "NumeroCopias", "CodigoDestinatario", "PuntoDescarga", "CodigoProveedorOdette",
                                      "Matricula", "NombreTransportista", "CodigoCliente", "CodigoTransporte", "NumeroBultos",
                                      "FechaLlegada"}),
              QStringList{QStringLiteral("40|1||D1||1234-BCD|Transportes O'Hara|7|3|5|06/03/2025")});
    EXPECT_EQ(Tabla(motor->LTemporal, {"Linea", "CodigoArticulo", "CodigoAlternativo", "Descripcion", "NumeroEnvases", "Cantidad",
                                       "CantidadTotal", "CantidadPorEnvase", "UnidadMedida", "NumeroLote", "SuPedido", "NumeroOrden",
                                       "NumeroEtiquetaMaestra", "NumeroEtiquetaEnvase", "Pais", "NumeroRegistro", "LineaRegistro",
                                       "CodigoEnvase", "DescripcionEnvase"}),
              (QStringList{QStringLiteral("1|EJE||Eje 20|1|25|25|0|KG||PED'501||00002000|00006000|ES|501|1|PAL|Palé"),
                           QStringLiteral("2|TOR|ALT-1|Tornillo M8|3|12,5|32,5|12,5|PCE|L-8|SP'N|09/03/2025|00001234..00001236|"
                                          "00005001..00005003|ES|500|1|CAJ'A|Caja grande")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The range grows label by label: the first number stays and the last is replaced, so "7..8" plus
// "9" gives "7..9". An empty number leaves the range as it was. It needs no form or database,
// hence a plain TEST.
TEST(RangosEtiquetasAlbaranEDI, PrimeroYUltimo)
{
    const struct
    {
        const char *rango, *numero, *resultado;
    } casos[] = {{"", "7", "7"}, {"7", "8", "7..8"}, {"7..8", "9", "7..9"}, {"7..9", "", "7..9"}, {"", "", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TfODETLALB::RangoEtiquetas(QLatin1String(c.rango), QLatin1String(c.numero)), QLatin1String(c.resultado))
            << c.rango << " + " << c.numero;
}

TEST_P(ListadoAlbaranEDI, LaSeleccionMalEscritaNoImprimeNada)
{
    const struct
    {
        // A pointer to member lets each row name the edit to spoil before the form of that case
        // exists.
        QLineEdit *TfODETLALB::*edit;
        const char *texto, *aviso;
    } casos[] = {
        {&TfODETLALB::DesdeAlbaran, "l", "A|¡El valor de Desde Albarán es incorrecto! Repita por favor."},
        {&TfODETLALB::HastaAlbaran, "4O", "A|¡El valor de Hasta Albarán es incorrecto! Repita por favor."},
        {&TfODETLALB::EditFechaLlegada, "31/02/2025", "A|¡La fecha de Fecha Llegada es incorrecta! Repita por favor."},
        {&TfODETLALB::EditHoraLlegada, "14:75", "A|¡La hora de Hora Llegada es incorrecta! Repita por favor."},
    };
    for (const auto &c : casos) {
        // Each case gets a new form, so only one value is wrong at a time and the single expected
        // warning is the one for that field.
        delete forma.data();
        TfODETLALB &f = Abrir();
        // With the preview off, a selection wrongly accepted would go to print and show up in the
        // list of jobs checked at the end.
        f.VisualizacionPrevia->setChecked(false);
        (f.*c.edit)->setText(QString::fromUtf8(c.texto));
        dialogos.clear();
        f.pbListarClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)}) << c.texto;
    }
    EXPECT_TRUE(Trabajos().isEmpty()) << Trabajos().join(u',').toStdString();
}

// The preset note printed into a PDF file with the shipped format.
TEST_P(ListadoAlbaranEDI, ElAlbaranPresetadoEnPDF)
{
    PresetListadoAlbaranEDI = {40, 40};
    TfODETLALB &f = Abrir();
    EXPECT_EQ(f.DesdeAlbaran->text(), QStringLiteral("40"));
    EXPECT_EQ(f.HastaAlbaran->text(), QStringLiteral("40"));
    // The preset is used up on opening, so a form opened later doesn't inherit note 40.
    EXPECT_EQ(PresetListadoAlbaranEDI.DesdeAlbaran, 0);
    const QString pdf = dir.filePath(QStringLiteral("albaran-edi.pdf"));
    // The prefix sends the output to this file instead of a printer.
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + pdf;
    f.VisualizacionPrevia->setChecked(false);
    f.EditMatricula->setText(QStringLiteral("O'K-1"));
    f.pbListarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(PdfCorrecto(pdf));
    const QString texto = TextoPdf(pdf);
    // The texts cover both typed and stored values, several with apostrophes, which must come
    // through every statement intact.
    for (const char *esperado : {"DOCUMENTO DE EXPEDICIÓN", "O'K-1", "Transportes O'Hara", "TOR", "ALT-1", "PCE", "PED'501", "SP'N",
                                 "00001234..00001236", "09/03/2025", "32,5"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
}

// TEST_P bodies run only once instantiated; this does it for the fixture, once per engine.
KRM_ON_EVERY_ENGINE(ListadoAlbaranEDI);

} // namespace
