// The order-response EDI export: the preset of the customer-order form, the customer's own
// configuration and tax number in the name, the orders of the ranges in date order with one
// file each, the orders answered before, the typed dates and numbers checked before they reach
// the selection, and the sending to the platform.
#include "SalidaEDIPrueba.h"

#include "edi/ODETEORS.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "tests/support/PlataformaQBXPrueba.h"

#include <QDir>
#include <QPointer>

#include <memory>

namespace {

class ExportacionRespuestas : public SalidaEDI
{
protected:
    void SetUp() override
    {
        SalidaEDI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ordrsp = dir.filePath(QStringLiteral("ordrsp"));
        QDir().mkpath(ordrsp);
        Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionORDRSP = '%1'").arg(ordrsp));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = 'CodigoConfigEDIRespuestaPedidos=R2' WHERE Codigo = 7"));
        Configuracion(QStringLiteral("R1"), QStringLiteral("ORDRSP"), QStringLiteral("EDIFACT"), QStringLiteral("[CABECERA]\r\nR1 {NumeroRegistro}"));
        Configuracion(QStringLiteral("R2"), QStringLiteral("ORDRSP"), QStringLiteral("EDIFACT"), QStringLiteral("[CABECERA]\r\nBGM+231+{NumeroRegistro}'"));
        Configuracion(QStringLiteral("D1"), QStringLiteral("DESADV"), QStringLiteral("EDIFACT"), QStringLiteral("[CABECERA]\r\nX"));
        Pedido(1203, 7, QStringLiteral("2025-03-05"));
        Pedido(1201, 7, QStringLiteral("2025-03-07"));
        Pedido(1202, 7, QStringLiteral("2025-03-01"));
        Pedido(1204, 7, QStringLiteral("2025-05-01")); // out of the dates
        Pedido(1300, 7, QStringLiteral("2025-03-02")); // out of the numbers
        Pedido(1205, 9, QStringLiteral("2025-03-03")); // another customer
        PresetEDIRespuestaPedidos = TPresetEDIRespuestaPedidos();
        dialogos.clear();
    }
    void TearDown() override
    {
        delete forma.data();
        plataforma.reset();
        SalidaEDI::TearDown();
    }

    void Pedido(int numero, int cliente, const QString &fecha)
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, Nombre, Estado, CodigoMoneda, Cambio) "
                                "VALUES (%1, '%3', %2, 'Cliente', 'Pendiente', 1, 1)")
                     .arg(numero)
                     .arg(cliente)
                     .arg(fecha));
    }
    TfODETEORS &Abrir()
    {
        forma = new TfODETEORS(QCoreApplication::instance());
        return *forma;
    }
    // The form on customer 7's orders First to Last of March 2025.
    TfODETEORS &Seleccion(int Primero, int Ultimo)
    {
        TfODETEORS &f = Abrir();
        f.DesdeNumeroRegistro->SetText(QString::number(Primero));
        f.HastaNumeroRegistro->SetText(QString::number(Ultimo));
        f.EditCodigoCliente->SetText(QStringLiteral("7"));
        f.DesdeFechaPedido->SetText(QStringLiteral("1/3/2025"));
        f.HastaFechaPedido->SetText(QStringLiteral("31/3/2025"));
        dialogos.clear();
        return f;
    }
    QStringList Ficheros() const { return QDir(ordrsp).entryList(QDir::Files, QDir::Name); }
    static QString Contenido(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QString ordrsp;
    QPointer<TfODETEORS> forma;
    std::unique_ptr<PlataformaQBXPrueba> plataforma;
};

// Opened as the customer-order form opens it: its customer, number and date as ranges, the
// customer's own ORDRSP configuration and its tax number in the name; the preset is read once.
TEST_F(ExportacionRespuestas, ElPresetDelPedidoYLaConfiguracionDelCliente)
{
    PresetEDIRespuestaPedidos.CodigoCliente = 7;
    PresetEDIRespuestaPedidos.DesdeNumeroRegistro = PresetEDIRespuestaPedidos.HastaNumeroRegistro = 1203;
    PresetEDIRespuestaPedidos.DesdeFecha = PresetEDIRespuestaPedidos.HastaFecha = EncodeDate(2025, 3, 5);
    TfODETEORS &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Exportación de Mensajes EDI de Respuesta de Pedidos de Cliente"));
    EXPECT_EQ(PresetEDIRespuestaPedidos.CodigoCliente, 0);
    EXPECT_EQ(f.DesdeNumeroRegistro->Text(), QStringLiteral("1203"));
    EXPECT_EQ(f.HastaNumeroRegistro->Text(), QStringLiteral("1203"));
    EXPECT_EQ(f.DesdeFechaPedido->Text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(f.HastaFechaPedido->Text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(f.EditCIFCliente->Text(), QStringLiteral("B70000007"));
    EXPECT_EQ(f.EditCodigoConfiguracionMensaje->KeyValue().toString(), QStringLiteral("R2"));
    const QString hoy = FormatDateTime(QStringLiteral("yyyymmdd"), Date());
    EXPECT_TRUE(f.EditNombreFicheroMensajeEDI->Text().startsWith(ordrsp + QStringLiteral("/ORDRSP_1203_B70000007_") + hoy))
        << f.EditNombreFicheroMensajeEDI->Text().toStdString();
    // Leaving the first number rebuilds the name without the tax number.
    f.DesdeNumeroRegistroExit(f.DesdeNumeroRegistro);
    EXPECT_TRUE(f.EditNombreFicheroMensajeEDI->Text().startsWith(ordrsp + QStringLiteral("/ORDRSP_1203_") + hoy));
    f.pbGenerarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Log(), QStringList{QStringLiteral("1|Respuesta Pedido|1203|Generado|")});
    // Without a preset the chooser shows the first ORDRSP configuration, never another type.
    delete forma.data();
    TfODETEORS &g = Abrir();
    EXPECT_EQ(g.EditCodigoConfiguracionMensaje->KeyValue().toString(), QStringLiteral("R1"));
    EXPECT_EQ(g.EditCodigoConfiguracionMensaje->count(), 2);
    EXPECT_EQ(g.HastaNumeroRegistro->Text(), QStringLiteral("999999999"));
}

// The orders of the customer in both ranges are answered in date order, each into a file named
// by its number; the others are not. A second run skips what was answered.
TEST_F(ExportacionRespuestas, RespondeLosPedidosDeLosRangosEnOrdenDeFecha)
{
    TfODETEORS &f = Seleccion(1201, 1299);
    f.pbGenerarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("1|Respuesta Pedido|1202|Generado|"), QStringLiteral("2|Respuesta Pedido|1203|Generado|"),
                                  QStringLiteral("3|Respuesta Pedido|1201|Generado|")}));
    const QStringList ficheros = f.FicherosGenerados();
    ASSERT_EQ(ficheros.size(), 3);
    EXPECT_TRUE(QFileInfo(ficheros[0]).fileName().startsWith(QStringLiteral("ORDRSP_1202_B70000007_")));
    EXPECT_EQ(Contenido(ficheros[2]), QStringLiteral("BGM+231+1201'\r\n"));
    EXPECT_EQ(Ficheros().size(), 3);
    f.pbGenerarClick(nullptr);
    EXPECT_EQ(dialogos.size(), 3);
    for (const QString &d : dialogos)
        EXPECT_EQ(d, QStringLiteral("A|¡No se genera mensaje EDI ya que ha sido generado anteriormente!"));
    EXPECT_EQ(Log().size(), 3);
    // A range with no order says so.
    dialogos.clear();
    f.DesdeNumeroRegistro->SetText(QStringLiteral("5000"));
    f.HastaNumeroRegistro->SetText(QStringLiteral("5001"));
    f.pbGenerarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No existen pedidos para exportar")});
}

// Typed dates and numbers are checked before anything runs; quotes never reach the statement.
TEST_F(ExportacionRespuestas, LasFechasYLosNumerosSeCompruebanAntes)
{
    struct Caso
    {
        const char *campo, *valor, *aviso;
    };
    const Caso casos[] = {
        {"DesdeFechaPedido", "31/02/2025", "A|¡La fecha de Desde Fecha Pedido es incorrecta! Repita por favor."},
        {"HastaFechaPedido", "1/3/2025' OR ''='", "A|¡La fecha de Hasta Fecha Pedido es incorrecta! Repita por favor."},
        {"DesdeNumeroRegistro", "12a", "A|¡El valor de Desde Nº Registro es incorrecto! Repita por favor."},
        {"HastaNumeroRegistro", "1 OR 1=1", "A|¡El valor de Hasta Nº Registro es incorrecto! Repita por favor."},
        {"EditCodigoCliente", "7 OR 1=1", "A|¡El valor de Cliente es incorrecto! Repita por favor."},
    };
    for (const Caso &c : casos) {
        TfODETEORS &f = Seleccion(1201, 1299);
        f.findChild<TEdit *>(QString::fromLatin1(c.campo))->SetText(QString::fromUtf8(c.valor));
        dialogos.clear();
        f.pbGenerarClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)}) << c.campo;
        delete forma.data();
    }
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_TRUE(Log().isEmpty());
}

// The written responses go to the platform; its failure shows the module's warning.
TEST_F(ExportacionRespuestas, EnviaLasRespuestasALaPlataforma)
{
    plataforma = std::make_unique<PlataformaQBXPrueba>();
    Ejecutar(plataforma->ParametrosEDI());
    TfODETEORS &f = Seleccion(1203, 1203);
    f.pbGenerarClick(nullptr);
    ASSERT_EQ(f.FicherosGenerados().size(), 1);
    f.pbEnviar_TeskaNetClick(nullptr);
    EXPECT_EQ(f.EnviosRealizados(), QList<int>{101});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(QString::fromLatin1(PlataformaQBXPrueba::Contenido(plataforma->Subidas().value(0))), QStringLiteral("BGM+231+1203'\r\n"));
    plataforma->rechazar = true;
    f.pbEnviar_TeskaNetClick(nullptr);
    EXPECT_EQ(f.EnviosRealizados(), QList<int>{0});
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].contains(QStringLiteral("No ha sido posible enviar el documento Teska Net ")));
}

} // namespace
