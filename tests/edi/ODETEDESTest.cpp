// The dispatch EDI export: the preset of the packing list, the customer's own configuration and
// norm, the file name, the checks, one file per delivery note of a range, the labels, the
// message written before, the writer's failure shown, and the sending to the platform.
#include "SalidaEDIPrueba.h"

#include "edi/ODETCFGM.h"
#include "edi/ODETEDES.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "tests/support/PlataformaQBXPrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QRadioButton>

#include <memory>

namespace {

class ExportacionExpediciones : public SalidaEDI
{
protected:
    void SetUp() override
    {
        SalidaEDI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        aviexp = dir.filePath(QStringLiteral("aviexp"));
        QDir().mkpath(aviexp);
        Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionAVIEXP = '%1'").arg(aviexp));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = 'CodigoConfigEDIExpediciones=AV1\r\nBuzonQBX=QBX''7' "
                                "WHERE Codigo = 7"));
        Configuracion(QStringLiteral("AV1"), QStringLiteral("AVIEXP"), QStringLiteral("ODETTE"),
                      QStringLiteral("[CABECERA]\r\nBGM+351+{NumeroAlbaran}'\r\n[PIE]\r\nUNT+{NumeroSegmentos}'"));
        Configuracion(QStringLiteral("DS1"), QStringLiteral("DESADV"), QStringLiteral("EDIFACT"),
                      QStringLiteral("[CABECERA]\r\nDESADV {NumeroAlbaran}'"));
        Configuracion(QStringLiteral("VD1"), QStringLiteral("VDA 4913"), QStringLiteral("VDA"),
                      QStringLiteral("[CABECERA]\r\n711{NumeroAlbaran}"));
        for (int nota : {4711, 4712}) Nota(nota, 7, QStringLiteral("2025-03-05"));
        Nota(4713, 7, QStringLiteral("2025-04-01"));
        Nota(4714, 9, QStringLiteral("2025-03-05"));
        for (int nota : {4711, 4712, 4713, 4714}) Paquete(nota, QString(), QStringLiteral("E-%1").arg(nota));
        PresetEDIExpediciones = TPresetEDIExpediciones();
        dialogos.clear();
    }
    void TearDown() override
    {
        delete forma.data();
        plataforma.reset();
        SalidaEDI::TearDown();
    }

    void Nota(int numero, int cliente, const QString &fecha)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre) VALUES (%1, '%3', %2, 'Cliente')")
                     .arg(numero)
                     .arg(cliente)
                     .arg(fecha));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, NumeroBultos) "
                                "VALUES (%1, 1, 'TOR', 'Tornillo', 12.5, 2)")
                     .arg(numero));
    }
    void Paquete(int nota, const QString &contenedor, const QString &envase)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvase, CodigoEnvase, Cantidad, "
                                "NumeroEtiquetaContenedor, NumeroEtiquetaEnvase) VALUES (%1, 1, 1, 1, 'CAJA', 12.5, '%2', '%3')")
                     .arg(nota)
                     .arg(contenedor, envase));
    }

    TfODETEDES &Abrir()
    {
        forma = new TfODETEDES(QCoreApplication::instance());
        return *forma;
    }
    // The form on customer 7's notes of March 2025 from First to Last, arriving at 09:30.
    TfODETEDES &Seleccion(int Primero, int Ultimo)
    {
        TfODETEDES &f = Abrir();
        f.EditHoraLlegada->SetText(QStringLiteral("09:30:12"));
        f.DesdeAlbaran->SetText(QString::number(Primero));
        f.HastaAlbaran->SetText(QString::number(Ultimo));
        f.EditCodigoCliente->SetText(QStringLiteral("7"));
        f.DesdeFechaAlbaran->SetText(QStringLiteral("1/3/2025"));
        f.HastaFechaAlbaran->SetText(QStringLiteral("31/3/2025"));
        dialogos.clear();
        return f;
    }
    QString Nombre(int nota, const QString &norma = QStringLiteral("AVIEXP")) const
    {
        return aviexp + u'/' + norma + u'_' + QString::number(nota) + u'_' + FormatDateTime(QStringLiteral("yyyymmdd"), Date())
               + QStringLiteral("0930.EDI");
    }
    QStringList Ficheros() const { return QDir(aviexp).entryList(QDir::Files, QDir::Name); }
    static QString Contenido(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QString aviexp;
    QPointer<TfODETEDES> forma;
    std::unique_ptr<PlataformaQBXPrueba> plataforma;
};

// Opened as the packing list opens it: note 4711 of 5 March 2025 of customer 7 gives the range
// of that note and date, the arrival date, and the customer's own AVIEXP configuration; the
// preset is read once.
TEST_F(ExportacionExpediciones, ElPresetDeLaListaDeEmpaqueYLaConfiguracionDelCliente)
{
    PresetEDIExpediciones.CodigoCliente = 7;
    PresetEDIExpediciones.DesdeAlbaran = PresetEDIExpediciones.HastaAlbaran = 4711;
    PresetEDIExpediciones.DesdeFecha = PresetEDIExpediciones.HastaFecha = PresetEDIExpediciones.FechaLlegada =
        EncodeDate(2025, 3, 5);
    TfODETEDES &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Exportación de Mensajes EDI de Expediciones"));
    EXPECT_EQ(PresetEDIExpediciones.CodigoCliente, 0);
    EXPECT_EQ(f.EditNombreCliente->Text(), QStringLiteral("O'Neill Motor"));
    EXPECT_EQ(f.EditCIFCliente->Text(), QStringLiteral("B70000007"));
    EXPECT_EQ(f.DesdeAlbaran->Text(), QStringLiteral("4711"));
    EXPECT_EQ(f.HastaAlbaran->Text(), QStringLiteral("4711"));
    EXPECT_EQ(f.DesdeFechaAlbaran->Text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(f.HastaFechaAlbaran->Text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(f.EditFechaLlegada->Text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(f.EditMatricula->Text(), QStringLiteral("0000-XXX"));
    EXPECT_EQ(f.NormaMensaje, QStringLiteral("AVIEXP"));
    EXPECT_TRUE(f.rbAVIEXP->isChecked());
    EXPECT_EQ(f.EditCodigoConfiguracionMensaje->KeyValue().toString(), QStringLiteral("AV1"));
    EXPECT_TRUE(f.EditNombreFicheroMensajeEDI->Text().startsWith(aviexp + QStringLiteral("/AVIEXP_4711_")));
    // A second form opens without the preset, on DESADV and the year's range.
    delete forma.data();
    TfODETEDES &g = Abrir();
    EXPECT_TRUE(g.EditCodigoCliente->Text().isEmpty());
    EXPECT_TRUE(g.rbDESADV->isChecked());
    EXPECT_EQ(g.EditCodigoConfiguracionMensaje->KeyValue().toString(), QStringLiteral("DS1"));
    EXPECT_EQ(g.DesdeFechaAlbaran->Text(), QStringLiteral("1/1/") + QString::number(YearOf(Date())));
    // The type buttons choose among the configurations of their type; an unknown customer changes nothing.
    g.rbVDA->setChecked(true);
    g.rbDESADVClick(g.rbVDA);
    EXPECT_EQ(g.EditCodigoConfiguracionMensaje->KeyValue().toString(), QStringLiteral("VD1"));
    g.EditCodigoCliente->SetText(QStringLiteral("77'; DROP TABLE CLIENTE"));
    EXPECT_TRUE(g.EditNombreCliente->Text().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")), QStringLiteral("2"));
}

// AVIEXP for note 4711 arriving at 09:30 is written as AVIEXP_4711_<today>0930.EDI in the
// folder of the parameters, once: the second run warns and writes nothing.
TEST_F(ExportacionExpediciones, UnAlbaranSeEscribeUnaVez)
{
    TfODETEDES &f = Seleccion(4711, 4711);
    f.DesdeAlbaranExit(f.DesdeAlbaran);
    EXPECT_EQ(f.EditNombreFicheroMensajeEDI->Text(), Nombre(4711));
    f.pbGenerarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.FicherosGenerados(), QStringList{Nombre(4711)});
    EXPECT_EQ(Contenido(Nombre(4711)).trimmed(), QStringLiteral("BGM+351+4711'UNT+2'"));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("1|Albaran|4711|Generado|")});
    f.pbGenerarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No se genera mensaje EDI ya que ha sido generado anteriormente!")});
    EXPECT_EQ(Log().size(), 1);
    EXPECT_EQ(Ficheros().size(), 1);
}

// A range writes one file per note, each named by its note, in date order; notes of another
// customer or out of the dates are left out; a note without labels is skipped with its warning.
TEST_F(ExportacionExpediciones, UnRangoEscribeUnFicheroPorAlbaran)
{
    Nota(4715, 7, QStringLiteral("2025-03-04"));
    TfODETEDES &f = Seleccion(4711, 4715);
    f.DesdeAlbaranExit(f.DesdeAlbaran);
    f.HastaAlbaran->SetText(QStringLiteral("4715"));
    f.RetornoDeCarro->setChecked(true);
    f.pbGenerarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Debe generar previamente las etiquetas del albarán N. 4715 !")});
    EXPECT_EQ(f.FicherosGenerados(), (QStringList{Nombre(4711), Nombre(4712)}));
    EXPECT_EQ(Contenido(Nombre(4711)), QStringLiteral("BGM+351+4711'\r\nUNT+2'\r\n"));
    EXPECT_EQ(Contenido(Nombre(4712)), QStringLiteral("BGM+351+4712'\r\nUNT+2'\r\n"));
    EXPECT_EQ(Ficheros().size(), 2);
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("1|Albaran|4711|Generado|"), QStringLiteral("2|Albaran|4712|Generado|")}));
    // "Solo Albarán" needs no labels; a package label without a container label is enough.
    f.rbSinListaEmpaque->setChecked(true);
    EXPECT_TRUE(f.EtiquetasGeneradasOK(4715));
    f.rbConListaEmpaque->setChecked(true);
    EXPECT_TRUE(f.EtiquetasGeneradasOK(4711));
}

// The checks: dates, arrival time, the plate (not for VDA 4913) and numbers only in the
// customer and the range; nothing is written when one fails.
TEST_F(ExportacionExpediciones, LasComprobacionesNoEscribenNada)
{
    struct Caso
    {
        const char *campo, *valor, *aviso;
    };
    const Caso casos[] = {
        {"DesdeFechaAlbaran", "31/02/2025", "A|¡La fecha de Desde Fecha Albaran es incorrecta! Repita por favor."},
        {"HastaFechaAlbaran", "x", "A|¡La fecha de Hasta Fecha Albaran es incorrecta! Repita por favor."},
        {"EditFechaLlegada", "", "A|¡La fecha de Llegada es incorrecta! Repita por favor."},
        {"EditHoraLlegada", "25:61", "A|¡La hora de Llegada es incorrecta! Repita por favor."},
        {"EditMatricula", "", "A|¡Debe rellenar el Número de Matrícula!"},
        {"DesdeAlbaran", "47a1", "A|¡El valor de Desde Albarán es incorrecto! Repita por favor."},
        {"HastaAlbaran", "1 OR 1=1", "A|¡El valor de Hasta Albarán es incorrecto! Repita por favor."},
        {"EditCodigoCliente", "7'--", "A|¡El valor de Cliente es incorrecto! Repita por favor."},
    };
    for (const Caso &c : casos) {
        TfODETEDES &f = Seleccion(4711, 4712);
        f.rbAVIEXP->setChecked(true);
        f.findChild<TEdit *>(QString::fromLatin1(c.campo))->SetText(QString::fromUtf8(c.valor));
        dialogos.clear();
        f.pbGenerarClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)}) << c.campo;
        delete forma.data();
    }
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    // VDA 4913 runs without a plate.
    TfODETEDES &f = Seleccion(4711, 4711);
    f.rbVDA->setChecked(true);
    f.rbDESADVClick(f.rbVDA);
    f.EditMatricula->SetText(QString());
    f.pbGenerarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Log().size(), 1);
}

// A folder ending with its separator gets no second one; a customer without a dispatch
// configuration gives a name beginning with "_"; a file that cannot be written is told with
// the writer's text and nothing is kept for the sending.
TEST_F(ExportacionExpediciones, CarpetaNombreSinNormaYFalloDelEscritor)
{
    EXPECT_EQ(TFormularioExportacionEDI::CarpetaFicheros(QStringLiteral("C:\\EDI\\")), QStringLiteral("C:\\EDI\\"));
    EXPECT_EQ(TFormularioExportacionEDI::CarpetaFicheros(QStringLiteral("/edi/")), QStringLiteral("/edi/"));
    EXPECT_EQ(TFormularioExportacionEDI::CarpetaFicheros(QStringLiteral("C:\\EDI")), QStringLiteral("C:\\EDI\\"));
    EXPECT_EQ(TFormularioExportacionEDI::CarpetaFicheros(QString()), QString());
    // The file of each note of a run: its number in place of the first one's, else after the name.
    struct Caso
    {
        const char *nombre, *primero;
        int numero, total;
        const char *fichero;
    };
    const Caso casos[] = {
        {"/edi/AVIEXP_4711_202503050930.EDI", "4711", 4712, 2, "/edi/AVIEXP_4712_202503050930.EDI"},
        {"/edi/ORDRSP_0_B70000007_202503050930.EDI", "0", 1203, 1, "/edi/ORDRSP_1203_B70000007_202503050930.EDI"},
        {"/edi_4711_/salida.edi", "4711", 4712, 2, "/edi_4711_/salida_4712.edi"},
        {"/edi/salida.edi", "4711", 4711, 1, "/edi/salida.edi"},
        {"/edi/salida", "4711", 4713, 3, "/edi/salida_4713"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TFormularioExportacionEDI::FicheroDocumento(QString::fromLatin1(c.nombre), QString::fromLatin1(c.primero),
                                                              c.numero, c.total),
                  QString::fromLatin1(c.fichero))
            << c.nombre;
    Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionAVIEXP = '%1/'").arg(aviexp));
    TfODETEDES &f = Seleccion(4711, 4711);
    f.DesdeAlbaranExit(f.DesdeAlbaran);
    EXPECT_EQ(f.EditNombreFicheroMensajeEDI->Text(), Nombre(4711));

    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = NULL WHERE Codigo = 7"));
    f.EditCodigoCliente->SetText(QString());
    f.EditCodigoCliente->SetText(QStringLiteral("7"));
    EXPECT_TRUE(f.NormaMensaje.isEmpty());
    EXPECT_EQ(f.EditNombreFicheroMensajeEDI->Text(), Nombre(4711, QString()));

    f.EditNombreFicheroMensajeEDI->SetText(dir.filePath(QStringLiteral("no/existe/AVIEXP_4711_x.EDI")));
    dialogos.clear();
    f.pbGenerarClick(nullptr);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|Error: "))) << dialogos[0].toStdString();
    EXPECT_TRUE(f.FicherosGenerados().isEmpty());
}

// The files of the last run go to the platform, addressed to the customer's platform mailbox
// (else its tax number); a refused upload shows the module's warning.
TEST_F(ExportacionExpediciones, EnviaLosFicherosALaPlataforma)
{
    plataforma = std::make_unique<PlataformaQBXPrueba>();
    Ejecutar(plataforma->ParametrosEDI());
    TfODETEDES &f = Seleccion(4711, 4712);
    f.DesdeAlbaranExit(f.DesdeAlbaran);
    f.HastaAlbaran->SetText(QStringLiteral("4712"));
    f.pbGenerarClick(nullptr);
    ASSERT_EQ(f.FicherosGenerados().size(), 2);
    f.pbEnviar_TeskaNetClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.EnviosRealizados(), (QList<int>{101, 102}));
    const auto subidas = plataforma->Subidas();
    ASSERT_EQ(subidas.size(), 2);
    EXPECT_EQ(QString::fromLatin1(PlataformaQBXPrueba::Contenido(subidas[1])).trimmed(), QStringLiteral("BGM+351+4712'UNT+2'"));
    EXPECT_TRUE(PlataformaQBXPrueba::Manifiesto(subidas[0]).contains(
        QStringLiteral("<party role=\"receiver\" identifier=\"QBX&apos;7\" channel=\"EDI_EDIVERSA\" />")))
        << PlataformaQBXPrueba::Manifiesto(subidas[0]).toStdString();

    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = 'CodigoConfigEDIExpediciones=AV1' WHERE Codigo = 7"));
    f.EditNombreFicheroMensajeEDI->SetText(Nombre(4712));
    plataforma->rechazar = true;
    f.pbEnviar_TeskaNetClick(nullptr);
    EXPECT_EQ(f.EnviosRealizados(), QList<int>{0});
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].contains(QStringLiteral("No ha sido posible enviar el documento Teska Net ") + Nombre(4712)));
    EXPECT_TRUE(PlataformaQBXPrueba::Manifiesto(plataforma->Subidas().last())
                    .contains(QStringLiteral("identifier=\"B70000007\" channel=\"EDI_EDIVERSA\"")));
    // A file that does not exist sends nothing.
    dialogos.clear();
    f.EditNombreFicheroMensajeEDI->SetText(dir.filePath(QStringLiteral("ninguno.EDI")));
    f.pbEnviar_TeskaNetClick(nullptr);
    EXPECT_TRUE(f.EnviosRealizados().isEmpty());
    EXPECT_TRUE(dialogos.isEmpty());
}

// The button beside the chooser opens the configuration master on the configuration chosen;
// on a code the master does not hold it closes again.
TEST_F(ExportacionExpediciones, ElMaestroDeConfiguracionesSeAbreEnLaElegida)
{
    RegistrarClaseFormulario<TfODETCFGM>(QStringLiteral("TfODETCFGM"));
    const auto maestros = [] {
        QList<QPointer<TfODETCFGM>> l;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<TfODETCFGM *>(w)) l << m;
        return l;
    };
    TfODETEDES &f = Seleccion(4711, 4711);
    f.pbAccederA_ConfMensajeClick(nullptr);
    ASSERT_EQ(maestros().size(), 1) << dialogos.join(u'\n').toStdString();
    QPointer<TfODETCFGM> m = maestros().value(0);
    EXPECT_EQ(m->Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("AV1"));
    delete m.data();

    Ejecutar(QStringLiteral("DELETE FROM CFGEDI WHERE Codigo = 'AV1'"));
    f.pbAccederA_ConfMensajeClick(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<TfODETCFGM> &x : maestros()) EXPECT_FALSE(x && x->isVisible());
    RegistrarClaseFormulario(QStringLiteral("TfODETCFGM"), TFabricaFormulario());
}

} // namespace
