// The order response written from a template: segment and line counters, the lines with an
// article, the number formats, units, mailboxes, the file's code page and the log row.
#include "SalidaEDIPrueba.h"

namespace {

class RespuestaPedido : public SalidaEDI
{
protected:
    void SetUp() override
    {
        SalidaEDI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido, Nombre, "
                                "Estado, CodigoMoneda, Cambio) VALUES (125, '2025-03-01', 7, 'D1', 'SP''9', 'O''Neill Motor', "
                                "'Pendiente', 1, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, MasaNeta) VALUES "
                                "('KIL', 'Granza', 'kg', 2.5), ('UD', 'Arandela', 'UD', NULL)"));
    }

    void Linea(int linea, const QString &articulo, double cantidad, double precio, double importe)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoCliente, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Importe, Estado, FechaEntrega) VALUES (125, %1, 7, '%2', 'Linea %1', %3, %4, %5, "
                                "'Pendiente', '2025-03-10')")
                     .arg(linea).arg(articulo).arg(cantidad).arg(precio).arg(importe));
    }

    QString Generar(const QString &plantilla, bool crlf = true, int pedido = 125,
                    const QString &sintaxis = QStringLiteral("EDIFACT"))
    {
        Plantilla(QStringLiteral("R1"), QStringLiteral("ORDRSP"), sintaxis, plantilla);
        return MDOdette->GenerarRespuestaPedidoEDI(pedido, salida, QStringLiteral("R1"), QStringLiteral("ORDRSP"), crlf);
    }
};

TEST_F(RespuestaPedido, SegmentosYNumeroDeRegistro)
{
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNA:+.? '\r\nUNB+UNOA:3+{BuzonEmisor}+{BuzonReceptor}'\r\n"
                                     "UNH+1+ORDRSP:D:96A:UN'\r\nBGM+231+{NumeroRegistro;%d}+<C>NumeroRegistro;%08d</C>'\r\n"
                                     "[PIE]\r\nUNT+{NumeroSegmentos}+1'\r\nUNZ+1+{Desconocido;%s}'")),
              QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("UNA:+.? '"), QStringLiteral("UNB+UNOA:3+EMISOR?'1+BUZON7'"),
                                           QStringLiteral("UNH+1+ORDRSP:D:96A:UN'"), QStringLiteral("BGM+231+125+00000125'"),
                                           QStringLiteral("UNT+3+1'"), QStringLiteral("UNZ+1+Desconocido'")}));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("1|Respuesta Pedido|125|Generado|")});
}

TEST_F(RespuestaPedido, LineasContadasYPie)
{
    Linea(1, QStringLiteral("KIL"), 4, 3, 10);
    Linea(2, QString(), 0, 0, 0); // a text line is not part of the response
    Linea(3, QStringLiteral("UD"), 12.5, 100.5, 1256.25);
    Linea(4, QStringLiteral("TOR"), 2.5, 0, 0);
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nH {NumeroLinea} {CodigoArticulo}\r\n[LINEA]\r\n"
                                     "L {NumeroLinea} {LineaPedido} {CodigoArticulo} {UnidadMedida} {PrecioNetoLinea;0.000} "
                                     "{PesoNetoArticulo;0.00} {CodigoAlternativo}\r\n[PIE]\r\nP {NumeroLinea} {NumeroLineas}")),
              QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("H NumeroLinea CodigoArticulo"),
                                           QStringLiteral("L 1 1 KIL KGM 2.500 2.50 "),
                                           QStringLiteral("L 2 3 UD PCE 100.500 0 "),
                                           QStringLiteral("L 3 4 TOR PCE 0.000 0.00 ALT-1"),
                                           QStringLiteral("P 3 3")}));
}

TEST_F(RespuestaPedido, SinLineasConArticuloSoloCabeceraYPie)
{
    Linea(1, QString(), 0, 0, 0);
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nH\r\n[LINEAS]\r\nL {NumeroLinea}\r\n[PIE]\r\nP {NumeroLineas}")), QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("H"), QStringLiteral("P 0")}));
}

TEST_F(RespuestaPedido, SinSaltosUnaSolaLinea)
{
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNH'\r\nBGM'\r\nUNT'"), false), QString());
    EXPECT_EQ(Leido(), QStringLiteral("UNH'BGM'UNT'\r\n"));
}

TEST_F(RespuestaPedido, CodigoProveedorConLetrasSeEscribeComoEsta)
{
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\n{CodigoProveedor;%d}|{RazonSocialCliente}|{SuPedido}|{CodigoMonedaISO}")), QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("PROV?'1|O?'Neill Motor Iberica, S.A.|SP?'9|EUR")});
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoProveedor = '4711' WHERE Codigo = 7"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\n{CodigoProveedor;%06d}|{CodigoProveedor}")), QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("004711|")});
}

// Service characters inside the values would end segments and open elements: every text is
// released, and UNT counts from UNH to itself.
TEST_F(RespuestaPedido, LosTextosLlevanElCaracterDeEscape)
{
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET SuPedido = 'REF+1:A' WHERE NumeroRegistro = 125"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'O''Neill + Hijos: ¿?' WHERE Codigo = 7"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNA:+.? '\r\nUNB+UNOA:3+{BuzonEmisor}+{BuzonReceptor}'\r\n"
                                     "UNH+1+ORDRSP:D:96A:UN'\r\nBGM+231+{NumeroRegistro;%d}+9'\r\nRFF+ON:{SuPedido}'\r\n"
                                     "NAD+BY+++{NombreCliente}'\r\n[PIE]\r\nUNT+{NumeroSegmentos}+1'\r\nUNZ+1+{NumeroRegistro}'")),
              QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("UNA:+.? '"), QStringLiteral("UNB+UNOA:3+EMISOR?'1+BUZON7'"),
                                           QStringLiteral("UNH+1+ORDRSP:D:96A:UN'"), QStringLiteral("BGM+231+125+9'"),
                                           QStringLiteral("RFF+ON:REF?+1?:A'"), QStringLiteral("NAD+BY+++O?'Neill ?+ Hijos?: ¿??'"),
                                           QStringLiteral("UNT+5+1'"), QStringLiteral("UNZ+1+125'")}));

    // A UNA naming other characters releases those; dates and numbers keep their patterns.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'A*B#C!D~E''F?' WHERE Codigo = 7"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNA#*.! ~\r\nRFF*ON#{SuPedido}~NAD*BY***{NombreCliente}~"
                                     "DTM*137#{FechaPedido;yyyymmdd*102}~BGM*{NumeroRegistro;%d#9}~")),
              QString());
    EXPECT_EQ(LineasLeidas().value(1),
              QStringLiteral("RFF*ON#REF+1:A~NAD*BY***A!*B!#C!!D!~E'F?~DTM*137#20250301*102~BGM*125#9~"));
}

// Only an EDIFACT or Odette configuration releases; any other syntax writes its texts as
// they are.
TEST_F(RespuestaPedido, SoloEdifactYOdetteEscapan)
{
    const QString plantilla = QStringLiteral("[CABECERA]\r\nRFF+ON:{SuPedido}'|{NombrePedido}");
    for (const char *sintaxis : {"EDIFACT", "ODETTE"}) {
        EXPECT_EQ(Generar(plantilla, true, 125, QString::fromLatin1(sintaxis)), QString());
        EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("RFF+ON:SP?'9'|O?'Neill Motor")}) << sintaxis;
    }
    for (const char *sintaxis : {"X12", "XML"}) {
        EXPECT_EQ(Generar(plantilla, true, 125, QString::fromLatin1(sintaxis)), QString());
        EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("RFF+ON:SP'9'|O'Neill Motor")}) << sintaxis;
    }
}

TEST_F(RespuestaPedido, BuzonDeEnvio)
{
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\n{BuzonEnvio}")), QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("PUERTA 5")});
    // Neither the address nor the address "1" has a point: the customer's mailbox.
    Ejecutar(QStringLiteral("UPDATE DIRCCION SET PuntoOperacional = NULL"));
    Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre) VALUES (7, '1', 'Envio', 'Sede')"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\n{BuzonEnvio}")), QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("BUZON7")});
}

TEST_F(RespuestaPedido, PedidoInexistenteNoEscribeNada)
{
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNH'"), true, 999), QStringLiteral("Error: No se ha encontrado el pedido"));
    EXPECT_FALSE(QFile::exists(salida));
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(RespuestaPedido, CaracterFueraDeLaPaginaDeCodigosNoEscribeFichero)
{
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET Nombre = 'Müller Ōsaka'"));
    const QString r = Generar(QStringLiteral("[CABECERA]\r\nNAD+BY+{NombrePedido}'"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: ¡No ha sido posible grabar el fichero!"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("U+014C")));
    EXPECT_FALSE(QFile::exists(salida));
    EXPECT_TRUE(Log().isEmpty());
    // Characters of the code page are written as its bytes.
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET Nombre = 'Müller Óptica'"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nNAD+BY+{NombrePedido}'")), QString());
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("NAD+BY+M\xFCller \xD3ptica'\r\n"));
}

TEST_F(RespuestaPedido, ElRegistroQueFallaDejaElFichero)
{
    // A log table without the document's columns refuses the row.
    Ejecutar(QStringLiteral("DROP TABLE LOGEDI"));
    Ejecutar(QStringLiteral("CREATE TABLE LOGEDI (Id INT NOT NULL PRIMARY KEY)"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNH'")), QStringLiteral("Error: ¡No ha sido posible grabar el fichero!"));
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("UNH'")});
}

TEST_F(RespuestaPedido, PlantillaSinCabecerasEscribeUnFicheroVacio)
{
    EXPECT_EQ(Generar(QStringLiteral("UNH'\r\n[OTRA]\r\nBGM'")), QString());
    EXPECT_TRUE(QFile::exists(salida));
    EXPECT_EQ(Leido(), QString());
    EXPECT_EQ(Log().size(), 1);
}

} // namespace

namespace {

// A listed hook answers instead of the built-in generation, which writes nothing.
TEST_F(RespuestaPedido, LosGeneradoresPreguntanPrimeroASuHook)
{
    struct Limpieza
    {
        ~Limpieza() { TMDOdetteExt::MetodosImplementados.clear(); }
    } limpieza;
    TMDOdetteExt::MetodosImplementados = QStringLiteral(":GenerarRespuestaPedidoEDI::GenerarAlbaranEDI::GenerarFacturaEDI:");
    Plantilla(QStringLiteral("R1"), QStringLiteral("ORDRSP"), QStringLiteral("EDIFACT"), QStringLiteral("[CABECERA]\r\nUNH'"));
    EXPECT_EQ(MDOdette->GenerarRespuestaPedidoEDI(125, salida, QStringLiteral("R1"), QStringLiteral("ORDRSP"), true), QString());
    EXPECT_EQ(MDOdette->GenerarAlbaranEDI(40, salida, QStringLiteral("R1"), QStringLiteral("DESADV"), QString(), QString(), QString(),
                                          false, true, nullptr, nullptr),
              QString());
    EXPECT_EQ(MDOdette->GenerarFacturaEDI(300, salida, QStringLiteral("R1"), QStringLiteral("INVOIC"), true), QString());
    EXPECT_FALSE(QFile::exists(salida));
    EXPECT_TRUE(Log().isEmpty());
}

} // namespace
