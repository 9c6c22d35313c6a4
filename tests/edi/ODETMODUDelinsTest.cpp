// The delivery-schedule store: message numbers, headers and lines, further data, the import
// dispatcher and the message files of the exchange folders.
#include "DelinsPrueba.h"

#include <QDir>

namespace {

class Delins : public AlmacenMensajes
{
protected:
    void Linea(const QString &numero, const QString &formato, const QString &alternativo, const QString &ean,
               const QString &tipoEntrega = QString(), const QString &situacion = QString())
    {
        MDOdette->GrabarLineaDELINS(QStringLiteral("C:\\EDI\\entrada\\mensaje.edi"), numero, QStringLiteral("7"),
                                    QStringLiteral("10/03/2025"), formato, QStringLiteral("PUERTA 5"), QStringLiteral("SP'1"),
                                    alternativo, ean, tipoEntrega, situacion, QStringLiteral("1250,5"), 812, 12.5, 2.5, 0,
                                    EncodeDate(2025, 3, 14), EncodeDate(2025, 3, 1));
    }
};

TEST_F(Delins, NumeroOcupadoSeRenumeraConSI)
{
    Responder(QStringLiteral("SI"));
    EXPECT_EQ(MDOdette->ComprobarNumeroMensajeOcupado(QStringLiteral("M'1")), QStringLiteral("M'1"));
    Linea(QStringLiteral("M'1"), QStringLiteral("DELFOR"), QStringLiteral("ALT-1"), QString());
    EXPECT_EQ(MDOdette->ComprobarNumeroMensajeOcupado(QStringLiteral("M'1")), QStringLiteral("M'1/01"));
    Linea(QStringLiteral("M'1/01"), QStringLiteral("DELFOR"), QStringLiteral("ALT-1"), QString());
    dialogos.clear();
    EXPECT_EQ(MDOdette->ComprobarNumeroMensajeOcupado(QStringLiteral("M'1")), QStringLiteral("M'1/02"));
    EXPECT_TRUE(Mostrado(QStringLiteral("Ya existe el mensaje M'1/01")));
    EXPECT_EQ(MDOdette->ComprobarNumeroMensajeOcupado(QString()), QString());
}

TEST_F(Delins, NumeroOcupadoConNOConservaElGuardado)
{
    Linea(QStringLiteral("M1"), QStringLiteral("DELFOR"), QStringLiteral("ALT-1"), QString());
    Responder(QStringLiteral("NO"));
    EXPECT_EQ(MDOdette->ComprobarNumeroMensajeOcupado(QStringLiteral("M1")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS WHERE NumeroMensaje = 'M1'")), QStringLiteral("1"));
    // Silently the default "NO" applies: nothing is deleted either.
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    EXPECT_EQ(MDOdette->ComprobarNumeroMensajeOcupado(QStringLiteral("M1")), QString());
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS WHERE NumeroMensaje = 'M1'")), QStringLiteral("1"));
}

TEST_F(Delins, LineasDeUnMensajeConUnaCabecera)
{
    Linea(QStringLiteral("M'2"), QStringLiteral("ORDERS"), QStringLiteral("ALT-1"), QString(), QStringLiteral("4"),
          QStringLiteral("1"));
    Linea(QStringLiteral("M'2"), QStringLiteral("ORDERS"), QString(), QStringLiteral("8400000000011"), QStringLiteral("7"),
          QStringLiteral("9"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoCliente, Tipo, OtrosDatos FROM DELINS")),
              QStringList{QStringLiteral("7|Pedido Cerrado|CantidadTotalSuministrada=1250,5")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, CodigoDireccionEnvio, SuPedido, CodigoArticulo, UltimoAlbaran, "
                                   "CantidadUltimoAlbaran, Cantidad, Observaciones, TipoEntrega, SituacionPrograma "
                                   "FROM LDELINS WHERE NumeroMensaje = 'M''2' ORDER BY Linea")),
              (QStringList{QStringLiteral("1|D1|SP'1|TOR|812|2,5|12,5|mensaje.edi|4 - Entrega Urgente|1 - En Firme"),
                           QStringLiteral("2|D1|SP'1|TOR|812|2,5|12,5|mensaje.edi||")}));
}

TEST_F(Delins, ArticuloDesconocidoSeGuardaVacio)
{
    Linea(QStringLiteral("M3"), QStringLiteral("DELFOR"), QStringLiteral("NO%EXISTE"), QStringLiteral("000"));
    EXPECT_TRUE(Mostrado(QStringLiteral("No existe el código EAN 000 ó el código alternativo NO%EXISTE en el cliente 7")));
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoAlternativo, CodigoArticulo FROM LDELINS")), QStringList{QStringLiteral("NO%EXISTE|")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Tipo FROM DELINS")), QStringLiteral("Pedido Abierto"));
}

TEST_F(Delins, OtrosDatosSeAnaden)
{
    Linea(QStringLiteral("M4"), QStringLiteral("DELFOR"), QStringLiteral("ALT-1"), QString());
    MDOdette->AgregaOtrosDatosDELINS(QStringLiteral("M4"), QStringLiteral("X"), QStringLiteral("0"));
    MDOdette->AgregaOtrosDatosDELINS(QStringLiteral("M4"), QStringLiteral("X"), QString());
    MDOdette->AgregaOtrosDatosDELINS(QStringLiteral("M4"), QStringLiteral("CantidadTotalSuministrada"), QStringLiteral("7'5"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT OtrosDatos FROM DELINS")),
              QStringLiteral("CantidadTotalSuministrada=1250,5\r\nCantidadTotalSuministrada=7'5").replace(QStringLiteral("\r\n"), QStringLiteral("\r\n")));
}

TEST_F(Delins, FechaDeMensajeNoValidaNoGuardaNada)
{
    EXPECT_THROW(MDOdette->GrabarLineaDELINS(QStringLiteral("f.edi"), QStringLiteral("M5"), QStringLiteral("7"),
                                             QStringLiteral("32/13/2025"), QStringLiteral("DELFOR"), QString(), QString(),
                                             QStringLiteral("ALT-1"), QString(), QString(), QString(), QString(), 0, 12.5, 0, 0,
                                             EncodeDate(2025, 3, 14), 0),
                 EConvertError);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
}

TEST_F(Delins, DespachadorRechazaParesDesconocidos)
{
    Configuracion(QStringLiteral("DV"), QStringLiteral("DELFOR"), QStringLiteral("VDA"), QString());
    const QString f = Fichero(QStringLiteral("v.txt"), "511");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("DV"), f, QStringLiteral("7")), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("Configuración de mensaje con formato desconocido")));
}

TEST_F(Delins, FicheroProcesadoSeMueve)
{
    const QString entrada = dir.filePath(QStringLiteral("entrada")), procesado = dir.filePath(QStringLiteral("procesado"));
    QDir().mkpath(entrada + QStringLiteral("/sub"));
    Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionDELINS = '%1', UbicacionDELINSProcesado = '%2'").arg(entrada, procesado));
    const QString fichero = entrada + QStringLiteral("/sub/DELFOR_1.edi");
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("UNB'");
    }
    // Without the processed folder the file stays where it is.
    MDOdette->AsignarEstadoMensajeDELINSDELFOR(fichero);
    EXPECT_TRUE(QFile::exists(fichero));
    EXPECT_TRUE(Mostrado(QStringLiteral("No se ha podido mover el fichero")));
    QDir().mkpath(procesado);
    MDOdette->AsignarEstadoMensajeDELINSDELFOR(fichero);
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_TRUE(QFile::exists(procesado + QStringLiteral("/DELFOR_1.edi")));
    // A file outside the incoming tree is left alone.
    const QString fuera = Fichero(QStringLiteral("DELFOR_2.edi"), "UNB'");
    MDOdette->AsignarEstadoMensajeDELINSDELFOR(fuera);
    EXPECT_TRUE(QFile::exists(fuera));
}

TEST_F(Delins, FicheroDeSalidaGeneradoAntes)
{
    const QString carpeta = dir.filePath(QStringLiteral("aviexp"));
    QDir().mkpath(carpeta);
    Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionAVIEXP = '%1'").arg(carpeta));
    Fichero(QStringLiteral("aviexp/desadv_123_20250310.edi"), "UNB'");
    EXPECT_TRUE(MDOdette->FicheroEDIPreviamenteGenerado(QStringLiteral("DESADV"), 123));
    EXPECT_TRUE(Mostrado(QStringLiteral("¡No se genera mensaje EDI ya que ha sido generado anteriormente!")));
    EXPECT_FALSE(MDOdette->FicheroEDIPreviamenteGenerado(QStringLiteral("DESADV"), 12));
    EXPECT_FALSE(MDOdette->FicheroEDIPreviamenteGenerado(QStringLiteral("ORDERS"), 123));
}

} // namespace
