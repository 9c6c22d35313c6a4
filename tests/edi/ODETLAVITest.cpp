// The carrier notice listing: the header with the carrier and the customer, the lines grouped
// by article (packages, quantity and gross weight summed; rows of deleted note lines left out),
// the checks of the typed selection, Escape, and the notice printed at once on the PDF printer.
#include "ListadoAlbaranEDIPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "edi/ODETLAVI.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/rtl/FormatDateTime.h"

#include <QTimer>
#include <QLineEdit>
#include <QPointer>

namespace {

class ListadoAvisoTransportista : public EnCadaMotor<ListadoAlbaranEDIPrueba>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<ListadoAlbaranEDIPrueba>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PresetListadoAvisoTransportista = TPresetListadoAlbaran();
        LineaAlbaran(1, "TOR", "Tornillo M8");
        LineaAlbaran(2, "EJE", "Eje 20");
        // Article TOR in three packages, EJE in one, and a package of a line since deleted.
        Paquete(1, 1, 10, 2.1);
        Paquete(2, 2, 2.5, 0.75, "PAL");
        Paquete(3, 1, 10, 2.1);
        Paquete(4, 1, 5, 1.2);
        Paquete(5, 9, 7, 3.5);
        dialogos.clear();
    }
    void TearDown() override
    {
        delete forma.data();
        EnCadaMotor<ListadoAlbaranEDIPrueba>::TearDown();
    }
    TfODETLAVI &Abrir()
    {
        forma = new TfODETLAVI(QCoreApplication::instance());
        return *forma;
    }
    QPointer<TfODETLAVI> forma;
};

TEST_P(ListadoAvisoTransportista, UnaLineaPorArticuloConSusBultosCantidadYPeso)
{
    TfODETLAVI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Documento de Aviso a Transportista"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("AVISOTR"));
    EXPECT_EQ(f.DesdeAlbaran->text(), QStringLiteral("0"));
    EXPECT_EQ(f.HastaAlbaran->text(), QStringLiteral("999999999"));
    // Pickup and arrival are empty when the form opens.
    for (QLineEdit *e : {f.EditFechaRecogida, f.EditDesdeHoraRecogida, f.EditHastaHoraRecogida, f.EditFechaLlegada})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    f.EditFechaRecogida->setText(QStringLiteral("5/3/2025"));
    f.EditDesdeHoraRecogida->setText(QStringLiteral("8:30"));
    f.EditHastaHoraRecogida->setText(QStringLiteral("12:00"));
    CapturarWidget(f, QStringLiteral("listado_aviso_transportista"));
    Rellenar(f, TfODETLAVI::ScriptTemporal(), TfODETLAVI::ScriptLTemporal());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Tabla(motor->LTemporal, {"NumeroAlbaran", "Linea", "CodigoArticulo", "CodigoAlternativo", "Descripcion", "NumeroEnvases",
                                       "CantidadArticulo", "PesoBruto", "CodigoEnvase", "DescripcionEnvase", "TipoEnvase",
                                       "CodigoDireccionEnvio"}),
              (QStringList{QStringLiteral("40|1|EJE||Eje 20|1|2,5|0,75|PAL|Palé|Madera|12"),
                           QStringLiteral("40|2|TOR|ALT-1|Tornillo M8|3|25|5,4|CAJ'A|Caja grande|Cartón|12")}));
    EXPECT_EQ(Tabla(motor->Temporal, {"NumeroAlbaran", "NumeroCopias", "CodigoProveedor", "NombreTransportista", "DireccionTransportista",
                                      "CodigoPostalTransportista", "PoblacionTransportista", "ProvinciaTransportista",
                                      "TelefonoTransportista", "FaxTransportista", "CodigoCliente", "NombreCliente", "PoblacionCliente",
                                      "FechaRecogida"}),
              QStringList{QStringLiteral("40|1|PROV'1|Transportes O'Hara|Polígono 4|20600|Eibar|Gipuzkoa|943000001|943000002|7|"
                                         "O'Neill Motor|Elgoibar|05/03/2025")});
    ASSERT_TRUE(motor->Temporal->Locate(QStringLiteral("NumeroAlbaran"), Variant(40)));
    // The arrival not typed: no date, which the engine prints empty.
    EXPECT_EQ(motor->Temporal->FieldByName(QStringLiteral("FechaLlegada"))->AsFloat(), 0);
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), motor->Temporal->FieldByName(QStringLiteral("DesdeHoraRecogida"))->AsDateTime()),
              QStringLiteral("08:30"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A note without carrier or customer rows prints empty columns; a delivery address that is
// no number warns once per line and leaves the column empty.
TEST_P(ListadoAvisoTransportista, SinTransportistaYConDireccionNoNumerica)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 99, CodigoCliente = 99, CodigoDireccionEnvio = 'D1'"));
    TfODETLAVI &f = Abrir();
    Rellenar(f, TfODETLAVI::ScriptTemporal(), TfODETLAVI::ScriptLTemporal());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Tabla(motor->Temporal, {"NumeroAlbaran", "CodigoProveedor", "NombreTransportista", "TelefonoTransportista"}),
              QStringList{QStringLiteral("40|||")});
    EXPECT_EQ(Tabla(motor->LTemporal, {"Linea", "CodigoDireccionEnvio"}), (QStringList{QStringLiteral("1|0"), QStringLiteral("2|0")}));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡ El código de dirección de envio debe ser numerico !"),
                                     QStringLiteral("A|¡ El código de dirección de envio debe ser numerico !")}));
}

TEST_P(ListadoAvisoTransportista, LaSeleccionMalEscritaNoImprimeNada)
{
    const struct
    {
        QLineEdit *TfODETLAVI::*edit;
        const char *texto, *aviso;
    } casos[] = {
        {&TfODETLAVI::DesdeAlbaran, "4O", "A|¡El valor de Desde Albarán es incorrecto! Repita por favor."},
        {&TfODETLAVI::HastaAlbaran, "x", "A|¡El valor de Hasta Albarán es incorrecto! Repita por favor."},
        {&TfODETLAVI::EditFechaRecogida, "31/02/2025", "A|¡La fecha de Fecha Recogida es incorrecta! Repita por favor."},
        {&TfODETLAVI::EditDesdeHoraRecogida, "25:00", "A|¡La hora de Desde Hora Recogida es incorrecta! Repita por favor."},
        {&TfODETLAVI::EditHastaHoraRecogida, "ab", "A|¡La hora de Hasta Hora Recogida es incorrecta! Repita por favor."},
        {&TfODETLAVI::EditFechaLlegada, "5/13/2025", "A|¡La fecha de Fecha Llegada es incorrecta! Repita por favor."},
    };
    for (const auto &c : casos) {
        delete forma.data();
        TfODETLAVI &f = Abrir();
        f.VisualizacionPrevia->setChecked(false);
        (f.*c.edit)->setText(QString::fromUtf8(c.texto));
        dialogos.clear();
        f.pbListarClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)}) << c.texto;
        EXPECT_FALSE(f.Listando);
    }
    EXPECT_TRUE(Trabajos().isEmpty()) << Trabajos().join(u',').toStdString();
    EXPECT_EQ(dialogosImpresion, 0);

    // A range without notes lists nothing.
    TfODETLAVI &g = Abrir();
    g.DesdeAlbaran->setText(QStringLiteral("41"));
    dialogos.clear();
    g.pbListarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No existen datos para listar.")});
    EXPECT_TRUE(Trabajos().isEmpty());
}

// Escape during the run stops it: nothing is printed, not even the notes filled already.
TEST_P(ListadoAvisoTransportista, EscapeDuranteElListadoNoImprimeNada)
{
    TfODETLAVI &f = Abrir();
    f.VisualizacionPrevia->setChecked(false);
    // The key reaches the form while the run fills the engine's tables.
    bool pulsada = false;
    QTimer teclado;
    QObject::connect(&teclado, &QTimer::timeout, &f, [&] {
        if (pulsada || !fGENELIMP) return;
        pulsada = true;
        int tecla = Qt::Key_Escape;
        f.OnKeyDown(&f, tecla, Qt::NoModifier);
    });
    teclado.start(0);
    f.pbListarClick(nullptr);
    teclado.stop();
    EXPECT_TRUE(pulsada);
    EXPECT_TRUE(ListadoCancelado);
    EXPECT_TRUE(Trabajos().isEmpty()) << Trabajos().join(u',').toStdString();
    EXPECT_FALSE(f.Listando);
    EXPECT_FALSE(forma.isNull());
}

// Opened to print at once: the preset note goes to the PDF printer without preview or print
// dialogs and the form closes.
TEST_P(ListadoAvisoTransportista, ImpresionDirectaALaImpresoraPDF)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoTransporte) "
                            "VALUES (39, '2025-03-04', 9, 'Otro Cliente', 3)"));
    // The shipped format printed on the workstation's PDF printer.
    Ejecutar(QStringLiteral("UPDATE IMPRESO SET ImpresoraPorDefecto = 'PDF' WHERE Codigo = 'AVISOTR'"));
    PresetListadoAvisoTransportista = {40, 40};
    ImprimirDirectamente = true;
    forma = new TfODETLAVI(QCoreApplication::instance());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_EQ(PresetListadoAvisoTransportista.DesdeAlbaran, 0);
    EXPECT_EQ(PresetListadoAvisoTransportista.HastaAlbaran, 0);
    EXPECT_EQ(dialogosImpresion, 0);
    EXPECT_EQ(previsualizaciones, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    trabajos.clear();
    ASSERT_EQ(Trabajos().size(), 1) << Trabajos().join(u',').toStdString();
    const QString pdf = QDir(carpetaTrabajos).filePath(Trabajos().first());
    EXPECT_TRUE(PdfCorrecto(pdf));
    const QString texto = TextoPdf(pdf);
    for (const char *esperado : {"AVISO A TRANSPORTISTA", "Transportes O'Hara", "Polígono 4", "O'Neill Motor", "TOR", "ALT-1",
                                 "Tornillo M8", "Caja grande", "25", "5,40", "Eje 20", "0,75"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Otro Cliente")));
}

KRM_ON_EVERY_ENGINE(ListadoAvisoTransportista);

} // namespace
