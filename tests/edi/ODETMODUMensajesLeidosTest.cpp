// Customers' order files read whole or refused: numbers and dates read as the file writes them,
// a cut interchange, a value that does not read or does not fit, and a write that fails half-way
// leave the store as it was; the message numbers are chosen before anything is written.
#include "DelinsPrueba.h"

#include "edi/ODETMODUMensajesLeidos.h"
#include "genew/dialogos/Genemens.h"
#include "genew/rutinas/GenerutiMensajes.h"

#include <optional>

namespace {

TEST(LecturaValoresEDI, NumerosComoLosEscribeElFichero)
{
    const struct
    {
        const char *texto;
        std::optional<double> valor;
    } casos[] = {
        {"12,5", 12.5},         {"12.5", 12.5},       {"1.500", 1.5},        {"1500,25", 1500.25},
        {" 7 ", 7.0},           {"", 0.0},            {"-181,50", -181.5},   {"+2,5", 2.5},
        {",5", 0.5},            {"1.500,25", {}},     {"1,500.25", {}},      {"12O", {}},
        {"abc", {}},            {"1e5", {}},          {"--1", {}},           {"1-", {}},
        // Not finite, or more digits than a stored real keeps.
        {"NaN", {}},            {"inf", {}},          {"1234567890123456789012345678901234567890", {}},
        {"1234567890,1234567", {}},                   {"123456789012345", 123456789012345.0},
        {"000000000000000012,50000000000000", 12.5},
    };
    for (const auto &c : casos) EXPECT_EQ(NumeroEDI(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    EXPECT_EQ(EnteroEDI(QStringLiteral("812")), 812);
    EXPECT_EQ(EnteroEDI(QString()), 0);
    EXPECT_EQ(EnteroEDI(QStringLiteral("81,2")), std::nullopt);
    EXPECT_EQ(EnteroEDI(QStringLiteral("A-77")), std::nullopt);
}

TEST(LecturaValoresEDI, FechasPorSuCodigoOSuLongitud)
{
    const TDateTime diez = EncodeDate(2025, 3, 10), uno = EncodeDate(2025, 3, 1);
    const struct
    {
        const char *texto, *formato;
        bool seisAnioMes;
        std::optional<TDateTime> fecha;
    } casos[] = {
        {"20250310", "102", false, diez},     {"20250310", "", false, diez},      {"2025-03-10", "", false, diez},
        {"250310", "101", false, diez},       {"202503", "610", false, uno},      {"202503101230", "203", false, diez},
        {"202503", "102", true, uno},         {"202503", "", true, uno},          {"199912", "", true, EncodeDate(1999, 12, 1)},
        {"250310", "", false, diez},          {"250310", "", true, {}},           {"250310", "102", true, {}},
        {"20251310", "102", false, {}},       {"2025XX20", "102", false, {}},     {"20250230", "", false, {}},
        {"202503102530", "203", false, {}},   {"2025031", "", false, {}},         {"", "102", false, 0.0},
        {"0", "", false, 0.0},                {"00000000", "102", false, 0.0},
        // The Monday of an ISO week; 2026 has 53 weeks, 2025 only 52.
        {"202510", "616", false, EncodeDate(2025, 3, 3)}, {"202653", "616", false, EncodeDate(2026, 12, 28)},
        {"202553", "616", false, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FechaEDI(QString::fromLatin1(c.texto), QString::fromLatin1(c.formato), c.seisAnioMes), c.fecha)
            << c.texto << " " << c.formato;
}

class LecturaEstricta : public AlmacenMensajes
{
protected:
    void SetUp() override
    {
        AlmacenMensajes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"),
                      QStringLiteral("[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\nFechaMensaje=BGM.4.1\r\nFormatoMensaje=UNH.3.1\r\n"
                                     "[LINEAS_CABECERA]\r\nCodigoAlternativo=LIN.4.1\r\nSuPedido=RFF.2.2\r\n"
                                     "[LINEAS_LINEAS]\r\nCantidad=QTY.2.2\r\nFechaEntrega=DTM.2.2\r\n"));
    }

    // An interchange of one message M1: a good line of 20, then the given segments.
    static QByteArray Intercambio(const QByteArray &segmentos)
    {
        return "UNB+UNOA:3+CLIENTE+NOSOTROS+250301:1200+1'UNH+1+DELFOR:D:96A:UN'BGM+241+M1+20250301'"
               "LIN+1++ALT-1:IN'QTY+1:20'DTM+2:20250310:102'LIN+2++ALT-1:IN'"
               + segmentos + "'UNT+9+1'UNZ+1+1'";
    }

    QString Importar(const QByteArray &contenido)
    {
        dialogos.clear();
        return MDOdette->ImportarMensaje(QStringLiteral("A1"), Fichero(QStringLiteral("m.edi"), contenido), QStringLiteral("7"));
    }

    // Nothing of the file was stored, and the refusal took the place of the warning about no
    // message generated.
    void NadaGuardado(const QString &rechazo)
    {
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
        EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: ") + rechazo)) << dialogos.join(u'\n').toStdString();
        EXPECT_FALSE(Mostrado(QStringLiteral("No se ha generado ningún mensaje")));
        EXPECT_FALSE(TransaccionEnCurso);
    }

    QStringList Lineas()
    {
        return Filas(QStringLiteral("SELECT NumeroMensaje, Linea, Cantidad, FechaEntrega, SuPedido FROM LDELINS "
                                    "ORDER BY NumeroMensaje, Linea"));
    }
};

TEST_F(LecturaEstricta, ValorQueNoSeLeeRechazaElFichero)
{
    const struct
    {
        const char *segmentos, *rechazo;
    } casos[] = {
        {"QTY+1:1.500,25'DTM+2:20250311:102",
         "la cantidad \"1.500,25\" (QTY+1:1.500,25) del mensaje M1 no es un número."},
        {"QTY+1:12O'DTM+2:20250311:102", "la cantidad \"12O\" (QTY+1:12O) del mensaje M1 no es un número."},
        {"QTY+1:abc'DTM+2:20250311:102", "la cantidad \"abc\" (QTY+1:abc) del mensaje M1 no es un número."},
        {"QTY+1:250'DTM+2:20251310:102",
         "la fecha de entrega \"20251310\" (DTM+2:20251310:102) del mensaje M1 no es una fecha."},
        {"QTY+1:250'DTM+2:2025XX20:102",
         "la fecha de entrega \"2025XX20\" (DTM+2:2025XX20:102) del mensaje M1 no es una fecha."},
        {"QTY+1:250'DTM+2:250310", "la fecha de entrega \"250310\" (DTM+2:250310) del mensaje M1 no es una fecha."},
        {"+1:7'DTM+2:20250311:102", "el segmento \"+1:7\" del mensaje M1 no empieza por una etiqueta."},
        {"QTY+1:7''DTM+2:20250311:102", "hay un segmento vacío antes del segmento \"DTM+2:20250311:102\"."},
        {"RFF+ON:PO-2025-000123456789-LINEA-0007-B'QTY+1:7'DTM+2:20250311:102",
         "la referencia \"PO-2025-000123456789-LINEA-0007-B\" (RFF+ON:PO-2025-000123456789-LINEA-0007-B) del mensaje M1 "
         "tiene 33 caracteres y no caben más de 30."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.segmentos);
        EXPECT_EQ(Importar(Intercambio(c.segmentos)), QString());
        NadaGuardado(QString::fromUtf8(c.rechazo));
    }
}

TEST_F(LecturaEstricta, ValoresQueSeLeenSeGuardanComoSeEscriben)
{
    const QString referencia = QStringLiteral("PO-2025-000123456789-LINEA-007");
    ASSERT_EQ(referencia.size(), 30);
    const QByteArray segmentos = "RFF+ON:" + referencia.toLatin1()
                                 + "'QTY+1:1500,25'DTM+2:250310:101'QTY+1:12.5'DTM+2:202503:610'"
                                   "QTY+1:2,5'DTM+2:202510:616'QTY+1:-181,50'DTM+2:202503111230:203";
    EXPECT_EQ(Importar(Intercambio(segmentos)), QStringLiteral("M1")) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("M1|1|20|10/03/2025|"), QStringLiteral("M1|2|1500,25|10/03/2025|") + referencia,
                                     QStringLiteral("M1|3|12,5|01/03/2025|") + referencia,
                                     // Week 10 of 2025 begins on Monday 3 March.
                                     QStringLiteral("M1|4|2,5|03/03/2025|") + referencia,
                                     QStringLiteral("M1|5|-181,5|11/03/2025|") + referencia}));
}

TEST_F(LecturaEstricta, FicheroCortadoNoGuardaNada)
{
    const QByteArray cabecera = "UNB+UNOA:3+CLIENTE+NOSOTROS+250301:1200+1'UNH+1+DELFOR:D:96A:UN'BGM+241+M4+20250301'"
                                "LIN+1++ALT-1:IN'QTY+1:500'DTM+2:20250310:102'";
    const struct
    {
        QByteArray contenido;
        const char *rechazo;
    } casos[] = {
        {cabecera + "QTY+1:5", "el mensaje \"UNH+1+DELFOR:D:96A:UN\" no termina con su UNT: el fichero está cortado."},
        {cabecera + "UNT+6+1'", "el intercambio no termina con su UNZ: el fichero está cortado."},
        {cabecera + "UNT+6+1'UNZ+2+1'", "el UNZ (\"UNZ+2+1\") cuenta 2 mensajes y el intercambio tiene 1."},
        {cabecera + "UNH+2+DELFOR:D:96A:UN'UNT+2+2'UNZ+2+1'",
         "el mensaje \"UNH+1+DELFOR:D:96A:UN\" no termina con su UNT."},
        {cabecera + "UNT+6+1'UNZ+1+1'UNH+2+DELFOR:D:96A:UN'",
         "el segmento \"UNH+2+DELFOR:D:96A:UN\" está después del UNZ del intercambio."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rechazo);
        EXPECT_EQ(Importar(c.contenido), QString());
        NadaGuardado(QString::fromUtf8(c.rechazo));
    }
    // Whole, with the interchange's count, it is stored.
    EXPECT_EQ(Importar(cabecera + "UNT+6+1'UNZ+1+1'"), QStringLiteral("M4"));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("M4|1|500|10/03/2025|")});
}

TEST_F(LecturaEstricta, UnMensajeIlegibleDejaFueraTodoElFichero)
{
    // The fourth message repeats a number and carries a date that does not read: the three
    // before it are not stored either, and the one that follows it is still checked.
    const QByteArray fichero = "UNH+1+DELFOR:D'BGM+241+T1+20250301'LIN+1++ALT-1:IN'QTY+1:10'DTM+2:20250310:102'UNT+5+1'\n"
                               "UNH+2+DELFOR:D'BGM+241+T2+20250301'LIN+1++ALT-1:IN'QTY+1:20'DTM+2:20250310:102'UNT+5+2'\n"
                               "UNH+3+DELFOR:D'BGM+241+T3+20250301'LIN+1++ALT-1:IN'QTY+1:30'DTM+2:20250310:102'UNT+5+3'\n"
                               "UNH+4+DELFOR:D'BGM+241+T2+20251301'LIN+1++ALT-1:IN'QTY+1:40'DTM+2:20250310:102'UNT+5+4'\n";
    EXPECT_EQ(Importar(fichero), QString());
    NadaGuardado(QStringLiteral("la fecha del mensaje \"20251301\" (BGM+241+T2+20251301) del mensaje T2 no es una fecha."));
    // A repeated number is asked about as a stored one is: "SI" stores it under the next free.
    Responder(QStringLiteral("SI"));
    EXPECT_EQ(Importar(QByteArray(fichero).replace("20251301", "20250302")), QStringLiteral("T1\r\nT2\r\nT3\r\nT2/01"));
    EXPECT_TRUE(Mostrado(QStringLiteral("Ya existe el mensaje T2")));
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje, FechaMensaje FROM DELINS ORDER BY NumeroMensaje")),
              (QStringList{QStringLiteral("T1|01/03/2025"), QStringLiteral("T2|01/03/2025"), QStringLiteral("T2/01|02/03/2025"),
                           QStringLiteral("T3|01/03/2025")}));
}

// An empty segment at the end of a line, and a message without lines among messages with
// lines, refuse the file: nothing of it is stored, the messages after them neither.
TEST_F(LecturaEstricta, SegmentoVacioYMensajeSinLineas)
{
    const struct
    {
        QByteArray fichero;
        const char *rechazo;
    } casos[] = {
        {"UNH+1+DELFOR:D'BGM+241+V1+20250301'LIN+1++ALT-1:IN'QTY+1:7''\nDTM+2:20250310:102'UNT+5+1'\n",
         "hay un segmento vacío después del segmento \"QTY+1:7\"."},
        {"UNH+1+DELFOR:D'BGM+241+V1+20250301'LIN+1++ALT-1:IN'QTY+1:7'DTM+2:20250310:102'UNT+5+1'\n"
         "UNH+2+DELFOR:D'BGM+241+V2+20250301'UNT+2+2'\n"
         "UNH+3+DELFOR:D'BGM+241+V3+20250301'LIN+1++ALT-1:IN'QTY+1:8'DTM+2:20250311:102'UNT+5+3'\n",
         "el mensaje V2 no tiene líneas."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rechazo);
        EXPECT_EQ(Importar(c.fichero), QString());
        NadaGuardado(QString::fromUtf8(c.rechazo));
    }
}

// A file marked UTF-8 that is not is refused, rather than read with substitutes.
TEST_F(LecturaEstricta, FicheroMarcadoUtf8QueNoLoEs)
{
    const QByteArray mensaje = "UNH+1+DELFOR:D'BGM+241+M1+20250301'LIN+1++ALT-1:IN'QTY+1:20'DTM+2:20250310:102'"
                               "FTX+AAI+++Pe\xF1" "a'UNT+6+1'";
    EXPECT_EQ(Importar("\xEF\xBB\xBF" + mensaje), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral(" empieza como UTF-8 pero tiene caracteres que no son UTF-8"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
    // Without the mark the same bytes are Windows-1252, as other files of the kind.
    EXPECT_EQ(Importar(mensaje), QStringLiteral("M1"));
}

// A write of the unit of work that fails after others were made takes them all back.
TEST_F(LecturaEstricta, FalloAMitadDelFicheroNoDejaNada)
{
    // A stored message whose number fills its column: renamed with "/01" the second message no
    // longer fits, and its header is refused after the first message's lines were written.
    const QString largo = QStringLiteral("M").repeated(35);
    Ejecutar(QStringLiteral("INSERT INTO DELINS (NumeroMensaje, CodigoCliente, Tipo, FechaMensaje) VALUES ('%1', 7, 'Pedido Abierto', "
                            "'2025-02-01')")
                 .arg(largo));
    Responder(QStringLiteral("SI"));
    const QByteArray fichero = "UNH+1+DELFOR:D'BGM+241+N1+20250301'LIN+1++ALT-1:IN'QTY+1:12.5'DTM+2:20250310:102'UNT+5+1'\n"
                               "UNH+2+DELFOR:D'BGM+241+" + largo.toLatin1()
                               + "+20250302'LIN+1++ALT-1:IN'QTY+1:2.5'DTM+2:20250320:102'UNT+5+2'\n";
    EXPECT_EQ(Importar(fichero), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: no se ha podido grabar el mensaje ") + largo + QStringLiteral("/01.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje FROM DELINS")), QStringList{largo});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Another workstation stores a number while the user answers about another: the file's
// message is not added to that one's lines.
TEST_F(LecturaEstricta, NumeroTomadoEnOtroPuestoMientrasSePregunta)
{
    Ejecutar(QStringLiteral("INSERT INTO DELINS (NumeroMensaje, CodigoCliente, Tipo, FechaMensaje) VALUES ('N2', 7, 'Pedido Abierto', "
                            "'2025-02-01')"));
    responder = [this](TfGENEMENS &) {
        if (MensajeTexto.startsWith(QLatin1String("Ya existe el mensaje N2")))
            Ejecutar(QStringLiteral("INSERT INTO DELINS (NumeroMensaje, CodigoCliente, Tipo, FechaMensaje) VALUES "
                                    "('N1', 9, 'Pedido Cerrado', '2025-02-02')"));
        return int(MensajeTipo == QLatin1String("C") ? TfGENEMENS::mrNo : TfGENEMENS::mrOk);
    };
    const QByteArray fichero = "UNH+1+DELFOR:D'BGM+241+N1+20250301'LIN+1++ALT-1:IN'QTY+1:12.5'DTM+2:20250310:102'UNT+5+1'\n"
                               "UNH+2+DELFOR:D'BGM+241+N2+20250302'LIN+1++ALT-1:IN'QTY+1:2.5'DTM+2:20250320:102'UNT+5+2'\n";
    EXPECT_EQ(Importar(fichero), QString());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: el mensaje N1 se ha importado en otro puesto mientras se leía el fichero.")));
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje, CodigoCliente, Tipo FROM DELINS ORDER BY NumeroMensaje")),
              (QStringList{QStringLiteral("N1|9|Pedido Cerrado"), QStringLiteral("N2|7|Pedido Abierto")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
}

// Each reader refuses a quantity that is no number, naming where it stands.
TEST_F(LecturaEstricta, CadaSintaxisRechazaLaCantidadQueNoEsNumero)
{
    Configuracion(QStringLiteral("V1"), QStringLiteral("VDA 4905"), QStringLiteral("VDA"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=511.4.5\r\nFechaMensaje=511.9.6\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoAlternativo=512.4.6\r\n"
                                 "[LINEAS_LINEAS]\r\nCantidad=513.4.5.9.5\r\nFechaEntrega=514.4.6.10.6\r\n"));
    Configuracion(QStringLiteral("X1"), QStringLiteral("X12 850 PEDIDOS"), QStringLiteral("X12"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=BEG.4.1\r\nFechaMensaje=BEG.6.1\r\nFormatoMensaje=GS.2.1\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoArticulo=PO1.8.1\r\n"
                                 "[LINEAS_LINEAS]\r\nCantidad=PO1.3.1\r\nFechaEntrega=DTM.3.1\r\n"));
    Configuracion(QStringLiteral("NM"), QStringLiteral("ORDERS"), QStringLiteral("NexMart"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=HDR.2\r\nFechaMensaje=HDR.3\r\nFormatoMensaje=HDR.4\r\n"
                                 "[LINEAS]\r\nCodigoEAN=POS.2\r\nCantidad=POS.3\r\nFechaEntrega=DTM.2\r\n"));
    Configuracion(QStringLiteral("XM"), QStringLiteral("DELFOR"), QStringLiteral("XML"),
                  QStringLiteral("[SISTEMA]\r\nRepeticion=Q\r\nRepeticion=D\r\n[CABECERA]\r\nNumeroMensaje=R.N\r\nFechaMensaje=R.F\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoAlternativo=R.A\r\n[LINEAS_LINEAS]\r\nCantidad=R.Q\r\nFechaEntrega=R.D\r\n"
                                 "[LINEAS_PIE]\r\nFin=\r\n"));
    const struct
    {
        const char *configuracion, *contenido, *rechazo;
    } casos[] = {
        {"V1", "511V0001250301\n512ALT-1 \n5130001000O20\n514250310250311\n",
         "la cantidad \"00O20\" (5130001000O20) del mensaje V0001 no es un número."},
        {"X1", "ISA*00~GS*PO*X~ST*850*1~BEG*00*SA*X9**20250301~DTM*002*20250310~PO1*1*12O*EA*1**BP*TOR~",
         "la cantidad \"12O\" (PO1*1*12O*EA*1**BP*TOR) del mensaje X9 no es un número."},
        {"NM", "HDR;N1;20250301;ORDERS\nPOS;8400000000011;1.500,25\nDTM;20250310\nFOT;1\n",
         "la cantidad \"1.500,25\" (registro POS;8400000000011;1.500,25) del mensaje N1 no es un número."},
        {"XM", "<R><N>A7</N><F>20250301</F><A>ALT-1</A><Q>12,5</Q><D>20250310</D><Q>1.500,25</Q><D>20250311</D></R>",
         "la cantidad \"1.500,25\" (elemento R.Q número 2) del mensaje A7 no es un número."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.configuracion);
        dialogos.clear();
        const QString f = Fichero(QStringLiteral("f.txt"), c.contenido);
        EXPECT_EQ(MDOdette->ImportarMensaje(QString::fromLatin1(c.configuracion), f, QStringLiteral("7")), QString());
        NadaGuardado(QString::fromUtf8(c.rechazo));
    }
}

} // namespace
