// The dispatch advice written from a template: the working tables from the delivery note's
// lines or its packing list, flat and hierarchical output, positions, counters, X12 levels,
// and the VDA and EDIFACT field formats.
#include "SalidaEDIPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Generates dispatch advices for delivery note 40 from small templates and compares the lines or
// bytes written, and in some tests the working tables as well. Linea and Paquete fill the note and
// its packing list, and Generar stores a template and runs the export with the two open working
// tables. The export gathers articles in TMPAVISO and containers in TMPCONTE, then writes the
// template's sections from them. Rows stay in those tables between runs, so some tests empty and
// refresh them before generating again.
class AvisoExpedicion : public SalidaEDI
{
protected:
    void SetUp() override
    {
        SalidaEDI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The apostrophe, doubled here for SQL, is the EDIFACT segment terminator, so the name
        // shows whether a format releases it.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido, Nombre) "
                                "VALUES (40, '2025-03-10', 7, 'D1', 'SP-40', 'O''Neill Motor')"));
        // The code holds lower case, a dot and a plus sign; the output is expected to reduce it to
        // XYZ1. TOR isn't inserted here and has to come from the base fixture.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, CantidadPorEnvase) VALUES "
                                "('xy.z+1', 'Arandela', 'UD', 25)"));
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, TipoEnvase) VALUES ('CAJA', 'Caja de carton', 'CT'), "
                                "('PALET', 'Palet europeo', 'PX')"));
        // The primary key allows one row per article, so several note lines or packages of an
        // article have to be added into the same row.
        Ejecutar(QStringLiteral("CREATE TABLE TMPAVISO (CodigoArticulo VARCHAR(30) NOT NULL PRIMARY KEY, Cantidad INT, NumeroEnvases INT, "
                                "CantidadTotal FLOAT, CodigoEnvase VARCHAR(30), TipoEnvase VARCHAR(20), DescripcionEnvase VARCHAR(40), "
                                "CantidadPorEnvase FLOAT, UnidadMedida VARCHAR(5), CodigoAlternativo VARCHAR(30), SuPedido VARCHAR(30), "
                                "PesoNetoArticulo FLOAT, NumeroMensaje VARCHAR(35), NumeroAlbaran INT, LineaAlbaran SMALLINT, "
                                "Version VARCHAR(20), CodigoEAN VARCHAR(20), DescripcionArticulo VARCHAR(40), FechaMensajePedido DATETIME, "
                                "RegistroPedido INT, LineaRegistroPedido SMALLINT, FechaRegistroPedido DATETIME)"));
        // Keyed by container code: two pallets of the same kind share a row and differ only in
        // NumeroContenedores.
        Ejecutar(QStringLiteral("CREATE TABLE TMPCONTE (CodigoContenedor VARCHAR(30) NOT NULL PRIMARY KEY, TipoContenedor VARCHAR(20), "
                                "DescripcionContenedor VARCHAR(40), NumeroContenedores INT)"));
        // Opened after the CREATE statements, since the tables don't exist before them.
        articulos = Tabla(QStringLiteral("TMPAVISO"));
        contenedores = Tabla(QStringLiteral("TMPCONTE"));
    }

    // Opens a table of the test database and hands its ownership to the caller. The members keep
    // both tables open for the whole test, so rows changed by plain SQL need a Refresh before the
    // next export.
    std::unique_ptr<TKRMTable> Tabla(const QString &nombre)
    {
        auto t = std::make_unique<TKRMTable>();
        t->SetDatabaseName(nucleo->Database->DatabaseName());
        t->SetTableName(nombre);
        t->Open();
        return t;
    }

    // Adds a line to note 40. bultos is the package count used when there is no packing list; the
    // lot is empty by default.
    void Linea(int linea, const QString &articulo, double cantidad, double bultos, const QString &lote = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, NumeroBultos, "
                                "NumeroLote) VALUES (40, %1, '%2', 'Linea %1', %3, %4, '%5')")
                     .arg(linea).arg(articulo).arg(cantidad).arg(bultos).arg(lote));
    }

    // Adds a package to the packing list, tied to a note line by lineaAlbaran. Packages with the
    // same contenedor number share a container, whose label is built from it: container 2 gets
    // C-2. An empty codigoContenedor means no container.
    void Paquete(int linea, int lineaAlbaran, int envase, int contenedor, double cantidad, const QString &etiqueta,
                 const QString &codigoContenedor = QStringLiteral("PALET"))
    {
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvase, NumeroEnvaseContenedor, "
                                "CodigoEnvase, CodigoEnvaseContenedor, Cantidad, NumeroEtiquetaEnvase, NumeroEtiquetaContenedor) "
                                "VALUES (40, %1, %2, %3, %4, 'CAJA', '%5', %6, '%7', 'C-%4')")
                     .arg(linea).arg(lineaAlbaran).arg(envase).arg(contenedor).arg(codigoContenedor).arg(cantidad).arg(etiqueta));
    }

    // Stores the template for address D1 and the given message kind, then generates the advice for
    // it. The result is empty on success and the error text otherwise. conLista chooses between
    // the packing list and the note's lines as the source of packages.
    QString Generar(const QString &plantilla, const QString &tipo, bool conLista, const QString &matricula = QStringLiteral("1234-BCD"),
                    int albaran = 40)
    {
        Plantilla(QStringLiteral("D1"), tipo, QStringLiteral("EDIFACT"), plantilla);
        return MDOdette->GenerarAlbaranEDI(albaran, salida, QStringLiteral("D1"), tipo, matricula, QStringLiteral("14:30"),
                                           QStringLiteral("11/03/2025"), conLista, true, articulos.get(), contenedores.get());
    }

    std::unique_ptr<TKRMTable> articulos, contenedores;
};

TEST_F(AvisoExpedicion, SinListaDeEmpaqueSumaEnvasesYCantidades)
{
    // The two TOR lines become one position: 2 + 3 is 5 packages and 12.5 + 2.5 is 15 units.
    Linea(1, QStringLiteral("TOR"), 12.5, 2);
    Linea(2, QStringLiteral("TOR"), 2.5, 3);
    Linea(3, QStringLiteral("xy.z+1"), 12, 1);
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNB\r\nUNH\r\nBGM+351+{NumeroAlbaran}'\r\n[LINEAS_CABECERA]\r\n"
                                     "LIN+{NumeroPosicion}++{CodigoArticulo}:{CodigoAlternativo}'\r\n[LINEAS_LINEAS]\r\n"
                                     "QTY+12:{Cantidad}:{CantidadTotalArticulo;0.0}:{NumeroEnvasesPosicion}'\r\n[LINEAS_PIE]\r\n"
                                     "RFF+ON:{SuPedido}'\r\n[PIE]\r\nUNT+{NumeroSegmentos}'\r\nUNZ'"),
                      QStringLiteral("DESADV"), false),
              QString());
    // {Cantidad} has no format and shows the last TOR line's 2.5 as 2, while the total keeps its
    // own format. UNT counts from UNH to itself: 11 lines less UNB and UNZ is 9.
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("UNB"), QStringLiteral("UNH"), QStringLiteral("BGM+351+40'"),
                                           QStringLiteral("LIN+1++TOR:ALT-1'"), QStringLiteral("QTY+12:2:15.0:5'"),
                                           QStringLiteral("RFF+ON:SP-40'"), QStringLiteral("LIN+2++XYZ1:'"),
                                           QStringLiteral("QTY+12:12:12.0:1'"), QStringLiteral("RFF+ON:SP-40'"),
                                           QStringLiteral("UNT+9'"), QStringLiteral("UNZ'")}));
    // The working table keeps the article code as stored; the cleaned form appears just in the
    // output.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoArticulo, NumeroEnvases, CantidadTotal, UnidadMedida, CantidadPorEnvase FROM TMPAVISO "
                                   "ORDER BY CodigoArticulo")),
              (QStringList{QStringLiteral("TOR|5|15|PCE|0"), QStringLiteral("xy.z+1|1|12|UD|25")}));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("1|Albaran|40|Generado|")});
}

TEST_F(AvisoExpedicion, FormatosVdaYDesadv)
{
    Linea(1, QStringLiteral("xy.z+1"), 12, 1);
    // The same template serves two message kinds, so every difference between the results below
    // comes from the kind. {;%9.9s} names no field and yields nine blanks in both.
    const QString plantilla = QStringLiteral("[LINEAS_LINEAS]\r\n714{Cantidad;0}|{CodigoArticulo;%-8s}|{;%9.9s}|{NombreEnvio}|"
                                             "{Matricula}|{Matricula;%s}|{NumeroSegmentos714;00}|{NumeroSegmentos}");
    EXPECT_EQ(Generar(plantilla, QStringLiteral("VDA"), false), QString());
    // VDA writes 12 with three implied decimals, 12000 after the 714, and pads the article to
    // eight. Name and plate stay empty unless a format is given. The 714 records are counted but
    // the general segment counter stays at 0.
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("71412000|XYZ1    |         |||1234-BCD|01|0")});
    EXPECT_EQ(Generar(plantilla, QStringLiteral("DESADV"), false), QString());
    // Here the quantity is plain, the padding is dropped and the name is written without a format,
    // with its apostrophe released. The plate still needs one. The counters swap roles: 00 for 714
    // records and 1 segment.
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("71412|XYZ1|         |O?'Neill Motor||1234-BCD|00|1")});
}

// An EDIFACT advice (any kind but VDA and X12) releases its texts, cleaned ones included; a
// VDA 4913 and an X12 file are written byte for byte as before.
TEST_F(AvisoExpedicion, SoloElMensajeEdifactEscapaSusTextos)
{
    // The reference mixes characters that cleaning removes, the dot and the colon, with an
    // apostrophe that it keeps.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET SuPedido = 'SP''4.0:1' WHERE NumeroAlbaran = 40"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('R+1:2', 'Anilla', 'UD')"));
    Linea(1, QStringLiteral("R+1:2"), 12.5, 1);
    // Reads the file raw, so that trailing blanks and line ends are compared too. An unreadable
    // file gives an empty array, which matches none of the expected texts.
    const auto bytes = [this] {
        QFile f(salida);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const char *tipo : {"DESADV", "AVIEXP"}) {
        // Article and reference are cleaned first and released afterwards: SP'4.0:1 becomes SP'401
        // and then SP?'401. The plate isn't cleaned, so its colon survives and has to be released.
        EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nNAD+ST+++{NombreEnvio}'\r\n[LINEAS_CABECERA]\r\n"
                                         "LIN+{NumeroPosicion}++{CodigoArticulo}'RFF+ON:{SuPedido}'{Matricula;%s}'"),
                          QString::fromLatin1(tipo), false, QStringLiteral("12:AB")),
                  QString());
        EXPECT_EQ(bytes(), QByteArray("NAD+ST+++O?'Neill Motor'\r\nLIN+1++R12'RFF+ON:SP?'401'12?:AB'\r\n")) << tipo;
    }
    // Fixed-width records can't take release characters, which would shift the columns. The 13
    // characters of the name are padded to 15 and the plate's 5 to 6.
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\n711{NombreEnvio;%-15s}{Matricula;%-6s}\r\n[LINEAS_CABECERA]\r\n"
                                     "713{CodigoArticulo;%-6s}{SuPedido;%-8s}"),
                      QStringLiteral("VDA"), false, QStringLiteral("12:AB")),
              QString());
    EXPECT_EQ(bytes(), QByteArray("711O'Neill Motor  12:AB \r\n713R12   SP'401  \r\n"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nISA*00~\r\nST*856~\r\nN1*ST*{NombreEnvio}~\r\n[LINEAS_CABECERA]\r\n"
                                     "PRF*{SuPedido}*{CodigoArticulo}~\r\n[PIE]\r\nSE*{NumeroSegmentos}~"),
                      QStringLiteral("X12 856"), false),
              QString());
    // SE counts ST, N1, PRF and itself, which gives 4; ISA lies outside the set.
    EXPECT_EQ(bytes(), QByteArray("ISA*00~\r\nST*856~\r\nN1*ST*O'Neill Motor~\r\nPRF*SP'401*R12~\r\nSE*4~\r\n"));
}

TEST_F(AvisoExpedicion, ListaDeEmpaquePlanaConContenedores)
{
    // The package count is 0 here because the packing list supplies it.
    Linea(1, QStringLiteral("TOR"), 30, 0);
    Linea(2, QStringLiteral("xy.z+1"), 10, 0, QStringLiteral("L-7"));
    // E1 and E2 travel in container 1 and E3 in container 2, both of the PALET kind.
    Paquete(1, 1, 1, 1, 12.5, QStringLiteral("E1"));
    Paquete(2, 1, 2, 1, 12.5, QStringLiteral("E2"));
    Paquete(3, 2, 3, 2, 10, QStringLiteral("E3"));
    // The LINEAS_LINEAS section is written once per package and the foot once per article. In flat
    // mode the containers follow after all the articles, grouped by code.
    EXPECT_EQ(Generar(QStringLiteral("[LINEAS_CABECERA]\r\nCPS+{NumeroPosicion}'\r\n[LINEAS_LINEAS]\r\n"
                                     "PCI+{NumeroEtiqueta}:{NumeroLote}'\r\n[LINEAS_PIE]\r\nQTY+{Cantidad}'\r\n[LINEAS_CONTENEDOR]\r\n"
                                     "CPS+{NumeroPosicion}+{CodigoContenedor}:{TipoContenedor}:{NumeroContenedoresPosicion}'"),
                      QStringLiteral("DESADV"), true),
              QString());
    // The two pallets give one container line with a count of 2. Its position is 4, although the
    // articles took 1 and 2.
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("CPS+1'"), QStringLiteral("PCI+E1:'"), QStringLiteral("PCI+E2:'"),
                                           QStringLiteral("QTY+12'"), QStringLiteral("CPS+2'"), QStringLiteral("PCI+E3:L-7'"),
                                           QStringLiteral("QTY+10'"), QStringLiteral("CPS+4+PALET:PX:2'")}));
    // Each package of 12.5 counts as 12 before adding, so TOR totals 24 and not 25.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoArticulo, NumeroEnvases, CantidadTotal, CodigoEnvase, TipoEnvase FROM TMPAVISO "
                                   "ORDER BY CodigoArticulo")),
              (QStringList{QStringLiteral("TOR|2|24|CAJA|CT"), QStringLiteral("xy.z+1|1|10|CAJA|CT")}));
}

TEST_F(AvisoExpedicion, JerarquicoPorContenedorYEnvase)
{
    Linea(1, QStringLiteral("TOR"), 30, 0, QStringLiteral("L-1"));
    Paquete(1, 1, 1, 1, 10, QStringLiteral("E1"));
    Paquete(2, 1, 2, 1, 10, QStringLiteral("E2"));
    Paquete(3, 1, 3, 2, 10, QStringLiteral("E3"));
    // The SISTEMA section switches to hierarchical output: each container is followed by its
    // articles, their packages and the foot. The template prints level and parent so that the
    // nesting can be checked.
    EXPECT_EQ(Generar(QStringLiteral("[SISTEMA]\r\nJerarquico\r\n[LINEAS_CONTENEDOR]\r\n"
                                     "C {NivelJerarquico} {NivelJerarquicoPadre} {TipoJerarquia} {ClaseEnvase} {NumeroEtiqueta}\r\n"
                                     "[LINEAS_CABECERA]\r\nA {NivelJerarquico} {NivelJerarquicoPadre} {ClaseEnvase} "
                                     "{NumeroEnvasesContenedor}\r\n[LINEAS_LINEAS]\r\nP {NumeroEtiqueta} {NumeroLote}\r\n"
                                     "[LINEAS_PIE]\r\nF {NumeroPosicion}"),
                      QStringLiteral("DESADV"), true),
              QString());
    // Levels run on through containers and articles: 1 and 2, then 3 and 4, with packages taking
    // none. Each article points to its container. {NumeroPosicion} stays at 1 because both blocks
    // hold the same article. TOR's three packages are split as 2 and 1.
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("C 1 0 3 M C-1"), QStringLiteral("A 2 1 S 2"), QStringLiteral("P E1 L-1"),
                                           QStringLiteral("P E2 L-1"), QStringLiteral("F 1"), QStringLiteral("C 3 1 3 M C-2"),
                                           QStringLiteral("A 4 3 S 1"), QStringLiteral("P E3 L-1"), QStringLiteral("F 1")}));
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoContenedor, NumeroContenedores FROM TMPCONTE")), QStringList{QStringLiteral("PALET|2")});
    // A template without a SISTEMA line keeps the last mode; a note without containers writes flat.
    Ejecutar(QStringLiteral("DELETE FROM TMPAVISO"));
    Ejecutar(QStringLiteral("DELETE FROM TMPCONTE"));
    // Takes the container away from each package, so nothing is left to nest under even though the
    // mode is still hierarchical.
    Ejecutar(QStringLiteral("UPDATE LPACKING SET CodigoEnvaseContenedor = ''"));
    // The rows were deleted by SQL behind the open tables, which have to reread before the export
    // uses them.
    articulos->Refresh();
    contenedores->Refresh();
    EXPECT_EQ(Generar(QStringLiteral("[LINEAS_CABECERA]\r\nA {NumeroPosicion}\r\n[LINEAS_LINEAS]\r\nP {NumeroEtiqueta}"),
                      QStringLiteral("DESADV"), true),
              QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("A 1"), QStringLiteral("P E1"), QStringLiteral("P E2"), QStringLiteral("P E3")}));
}

TEST_F(AvisoExpedicion, NumerosDeEnvaseYDeMensaje)
{
    Linea(1, QStringLiteral("TOR"), 50, 5);
    // Numbering starts at 3 so that the range can't be confused with a count: five packages must
    // read 3-7.
    for (int envase = 3; envase <= 7; ++envase) Paquete(envase, 1, envase, 0, 10, QStringLiteral("E%1").arg(envase), QString());
    for (const char *tipo : {"VDA", "DESADV"}) {
        // The range comes from the packing list even though conLista is false. With no message
        // number the field is filled with zeros to the width of its format.
        EXPECT_EQ(Generar(QStringLiteral("[LINEAS_CABECERA]\r\n{DesdeNumeroEnvase;%s}-{HastaNumeroEnvase;%s}|{NumeroMensaje;00000}"),
                          QString::fromLatin1(tipo), false),
                  QString());
        EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("3-7|00000")}) << tipo;
        // The article row from this pass would still be there for the next message kind.
        Ejecutar(QStringLiteral("DELETE FROM TMPAVISO"));
        articulos->Refresh();
    }
}

TEST_F(AvisoExpedicion, NivelesX12)
{
    Linea(1, QStringLiteral("TOR"), 1, 1);
    // %1 leaves room for an optional level between O and P. Each HL line takes the next level
    // number and names the one before it as parent.
    const QString lineas = QStringLiteral("[CABECERA]\r\nISA*00\r\nGS*SH\r\nST*856\r\nHL*{NivelJerarquico}*{NivelJerarquicoPadre}*S\r\n"
                                          "HL*{NivelJerarquico}*{NivelJerarquicoPadre}*O\r\n%1HL*{NivelJerarquico}*{NivelJerarquicoPadre}*P\r\n"
                                          "HL*{NivelJerarquico}*{NivelJerarquicoPadre}*I\r\n[PIE]\r\nSE*{NumeroSegmentos}\r\nGE*1");
    EXPECT_EQ(Generar(lineas.arg(QString()), QStringLiteral("X12 856"), false), QString());
    // SE counts ST, the four HL lines and itself, 6 in all; ISA, GS and GE are outside.
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("ISA*00"), QStringLiteral("GS*SH"), QStringLiteral("ST*856"),
                                           QStringLiteral("HL*1*0*S"), QStringLiteral("HL*2*1*O"), QStringLiteral("HL*3*2*P"),
                                           QStringLiteral("HL*4*3*I"), QStringLiteral("SE*6"), QStringLiteral("GE*1")}));
    EXPECT_EQ(Generar(lineas.arg(QStringLiteral("HL*{NivelJerarquico}*{NivelJerarquicoPadre}*T\r\n")), QStringLiteral("X12 856"), false),
              QString());
    // Skips the five lines that don't change: ISA, GS, ST and the S and O levels.
    EXPECT_EQ(LineasLeidas().mid(5, 3),
              (QStringList{QStringLiteral("HL*3*2*T"), QStringLiteral("HL*4*3*P"), QStringLiteral("HL*5*4*I")}));
}

TEST_F(AvisoExpedicion, AlbaranInexistenteYLlegadaIlegible)
{
    // An unknown note is reported through the returned text, and no output file is created.
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNH"), QStringLiteral("DESADV"), false, QString(), 999),
              QStringLiteral("Error: No se ha encontrado el albarán"));
    EXPECT_FALSE(QFile::exists(salida));
    Plantilla(QStringLiteral("D1"), QStringLiteral("DESADV"), QStringLiteral("EDIFACT"), QStringLiteral("[CABECERA]\r\n{FechaLlegada;yyyymmdd}"));
    // Called directly because Generar always passes the same arrival date. The date is read day
    // first, so 11/03/2025 comes out as 20250311; the empty plate and time are accepted.
    EXPECT_EQ(MDOdette->GenerarAlbaranEDI(40, salida, QStringLiteral("D1"), QStringLiteral("DESADV"), QString(), QString(),
                                          QStringLiteral("11/03/2025"), false, true, articulos.get(), contenedores.get()),
              QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("20250311")});
    // An impossible date raises an exception instead of returning an error text, so a caller has
    // to be ready for both. The same call with a valid date worked just before, which leaves the
    // date as the cause.
    EXPECT_THROW(MDOdette->GenerarAlbaranEDI(40, salida, QStringLiteral("D1"), QStringLiteral("DESADV"), QString(), QString(),
                                             QStringLiteral("32/13/2025"), false, true, articulos.get(), contenedores.get()),
                 EConvertError);
}

} // namespace
