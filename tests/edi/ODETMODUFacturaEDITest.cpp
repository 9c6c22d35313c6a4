// The EDI invoice written from a template: totals, due dates, lines of two delivery notes,
// the TicketBAI identifier and an invoice of no row.
#include "SalidaEDIPrueba.h"

#include "fiscal/MDTicketBAI.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Invoice 300 bills two delivery notes, 40 and 41. Each test stores a template, generates the file
// and compares what was written with the fields filled in.
class FacturaEDI : public SalidaEDI
{
protected:
    void SetUp() override
    {
        SalidaEDI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The amounts are spread over brackets so that the totals have to be added up: bases 100 +
        // 50.5 + 0 = 150.50, taxes 21 + 2.5 = 23.50, and 174.00 in all.
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, CodigoMoneda, Nombre, BaseImponible1, "
                                "BaseImponible2, BaseImponible3, ImporteIVA1, ImporteIVA2, PorcentajeIVA1, TotalFactura) VALUES "
                                "(300, '2025-03-31', 7, 1, 'O''Neill Motor', 100, 50.5, 0, 21, 2.5, 21, 174.0)"));
        // The note's number gives its other values: 40 is dated 10 March with order SP-40 and
        // weighs 12.5, 41 is dated 11 March with order SP-41 and weighs 2.5.
        for (int albaran : {40, 41})
            Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoDireccionEnvio, SuPedido, PesoNeto) "
                                    "VALUES (%1, '2025-03-%2', 7, 'D1', 'SP-%1', %3)")
                         .arg(albaran).arg(albaran - 30).arg(albaran == 40 ? QStringLiteral("12.5") : QStringLiteral("2.5")));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "NumeroFactura) VALUES (40, 1, 'TOR', 'Tornillo M8', 100, 1.005, 100.5, 300), "
                                "(40, 2, '', 'Texto', 0, 0, 0, 300), (41, 1, 'TOR', 'Tornillo M8', 50, 1, 50, 300)"));
    }

    // Stores the template as format F1 and generates with it, so a test may call this several
    // times with other templates. The result is the error text, empty when the file was written.
    QString Generar(const QString &plantilla, int factura = 300, const QString &sintaxis = QStringLiteral("EDIFACT"))
    {
        Plantilla(QStringLiteral("F1"), QStringLiteral("INVOIC"), sintaxis, plantilla);
        return MDOdette->GenerarFacturaEDI(factura, salida, QStringLiteral("F1"), QStringLiteral("INVOIC"), true);
    }
};

TEST_F(FacturaEDI, TotalesYVencimiento)
{
    // No receivable exists yet, so the due date falls back to the invoice's own date, 31 March.
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nBGM+380+{NumeroFactura;%d}'\r\n[PIE]\r\nMOA+125:{BaseImponible;0.00}'\r\n"
                                     "MOA+176:{ImporteIVA;0.00}'\r\nMOA+77:{TotalFactura;0.00}'\r\nDTM+13:{FechaVencimiento;yyyymmdd}'")),
              QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("BGM+380+300'"), QStringLiteral("MOA+125:150.50'"),
                                           QStringLiteral("MOA+176:23.50'"), QStringLiteral("MOA+77:174.00'"),
                                           QStringLiteral("DTM+13:20250331'")}));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("1|Factura|300|Generado|")});
    // With receivables, the earliest due date.
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, FechaVencimiento, Importe) VALUES "
                            "(2025, 300, 1, '2025-05-31', 87.25), (2025, 300, 2, '2025-04-30', 86.75), "
                            "(2024, 300, 1, '2024-01-31', 10.5)"));
    EXPECT_EQ(Generar(QStringLiteral("[PIE]\r\n{FechaVencimiento;yyyymmdd}")), QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("20250430")});
}

TEST_F(FacturaEDI, CadaLineaConSuAlbaran)
{
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nH {NumeroAlbaran} {NumeroLinea} {SuPedidoCabecera}\r\n[LINEAS]\r\n"
                                     "L {NumeroLinea} {NumeroAlbaran;%06d} {FechaAlbaran;dd/mm} {PesoNetoAlbaran;0.0} {SuPedido} "
                                     "{CantidadLinea;0.00} {PrecioLinea;0.000}\r\n[PIE]\r\nP {NumeroLineas} {NumeroAlbaran}")),
              QString());
    // The header takes the first note (40) and the footer the last one (41). A line field used in
    // the header has no value there and leaves its bare name, NumeroLinea. The line number runs
    // over the whole invoice, so the line of note 41 is number 2.
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("H 40 NumeroLinea SP-40"),
                                           QStringLiteral("L 1 000040 10/03 12.5 SP-40 100.00 1.005"),
                                           QStringLiteral("L 2 000041 11/03 2.5 SP-41 50.00 1.000"),
                                           QStringLiteral("P 2 41")}));
}

// The TicketBAI identifier of the invoice: empty for an invoice never signed, the
// TicketBAI module's identifier of the signed one.
TEST_F(FacturaEDI, IdentificadorTicketBAIDeLaFacturaFirmada)
{
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nRFF+ZZZ:{IdTicketBAI}'")), QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("RFF+ZZZ:'")});
    Ejecutar(QStringLiteral("UPDATE FACTURA SET FirmaFactura = 'Zx9+/abcdefghijklmnop' WHERE NumeroFactura = 300"));
    QString identificador, qr;
    EXPECT_EQ(ServicioTicketBAI().GetIdentificadorYURLQR(300, identificador, qr), QString());
    ASSERT_EQ(identificador.size(), 39) << identificador.toStdString();
    EXPECT_TRUE(identificador.startsWith(QStringLiteral("TBAI-"))) << identificador.toStdString();
    // Position 15 comes after "TBAI-", nine characters and a hyphen. The 21 characters are the
    // invoice date as ddmmyy, a hyphen, the first 13 characters of the signature and another
    // hyphen; three more close the 39.
    EXPECT_EQ(identificador.mid(15, 21), QStringLiteral("310325-Zx9+/abcdefgh-"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nRFF+ZZZ:{IdTicketBAI}'")), QString());
    // Its "+" is data: released.
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("RFF+ZZZ:") + QString(identificador).replace(u'+', QStringLiteral("?+")) + u'\''});
}

TEST_F(FacturaEDI, FacturaInexistenteYCodigoDeProveedorConLetras)
{
    // A missing invoice is told by the returned text and stops before the output file is created.
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNH'"), 999), QStringLiteral("Error: No se ha encontrado la factura"));
    EXPECT_FALSE(QFile::exists(salida));
    // The supplier code of the customer (PROV'1) is no whole number: with a format the
    // generation stops, without one it is written as stored, released.
    EXPECT_THROW(Generar(QStringLiteral("[CABECERA]\r\n{CodigoProveedor;%d}")), EConvertError);
    EXPECT_FALSE(QFile::exists(salida));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\n{CodigoProveedor}")), QString());
    EXPECT_EQ(LineasLeidas(), QStringList{QStringLiteral("PROV?'1")});
}

// An EDIFACT invoice releases its texts and counts from UNH to UNT; an X12 one is written
// byte for byte as before, its texts as they are and its set counted without the envelopes.
TEST_F(FacturaEDI, EdifactEscapaYX12SeEscribeComoEsta)
{
    // The release character goes before the apostrophes of the field values, while those of the
    // template, which end the segments, stay as they are. The count of 4 is UNH, NAD, MOA and UNT;
    // UNA, UNB and UNZ stay out.
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nUNA:+.? '\r\nUNB+UNOA:3+{BuzonEmisor}'\r\nUNH+1+INVOIC:D:96A:UN'\r\n"
                                     "NAD+BY+++{RazonSocialCliente}+{CodigoProveedor}'\r\n[PIE]\r\nMOA+77:{TotalFactura;0.00}'\r\n"
                                     "UNT+{NumeroSegmentos}+1'\r\nUNZ+1'")),
              QString());
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("UNA:+.? '"), QStringLiteral("UNB+UNOA:3+EMISOR?'1'"),
                                           QStringLiteral("UNH+1+INVOIC:D:96A:UN'"),
                                           QStringLiteral("NAD+BY+++O?'Neill Motor Iberica, S.A.+PROV?'1'"),
                                           QStringLiteral("MOA+77:174.00'"), QStringLiteral("UNT+4+1'"), QStringLiteral("UNZ+1'")}));

    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nISA*{BuzonEmisor}~\r\nGS*IN~\r\nST*810~\r\n"
                                     "N1*BT*{RazonSocialCliente}*{CodigoProveedor}~\r\n[PIE]\r\nTDS*{TotalFactura;0.00}~\r\n"
                                     "SE*{NumeroSegmentos}~\r\nGE*1~\r\nIEA*1~"),
                      300, QStringLiteral("X12")),
              QString());
    // Read as raw bytes so that the line ends are compared too. The template has no line break
    // after IEA, and the file ends with one all the same. The count of 4 is ST, N1, TDS and SE.
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ISA*EMISOR'1~\r\nGS*IN~\r\nST*810~\r\nN1*BT*O'Neill Motor Iberica, S.A.*PROV'1~\r\n"
                                      "TDS*174.00~\r\nSE*4~\r\nGE*1~\r\nIEA*1~\r\n"));
}

TEST_F(FacturaEDI, SinLineasDeAlbaranSoloElPie)
{
    Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
    EXPECT_EQ(Generar(QStringLiteral("[CABECERA]\r\nH {NumeroAlbaran}\r\n[LINEAS]\r\nL\r\n[PIE]\r\nP {NumeroLineas}")), QString());
    // Without lines the header is still written, with an empty note number, the line section gives
    // nothing and the footer counts 0.
    EXPECT_EQ(LineasLeidas(), (QStringList{QStringLiteral("H "), QStringLiteral("P 0")}));
}

} // namespace
