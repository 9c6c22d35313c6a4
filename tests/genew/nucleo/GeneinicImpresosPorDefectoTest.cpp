// The shipped print formats: inserted into a company's IMPRESO for each document type without
// a format (every format shipped for the type), never over a format that exists, under a free
// code when the shipped one is taken.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiTextos.h"

namespace {

// Runs CrearImpresosPorDefecto against a company's IMPRESO table and compares the whole table
// afterwards with literal rows. The inherited fixture supplies nucleo, whose Database both read
// helpers query, and the dialogos list that two of the tests require to be empty. SetUp opens the
// table before a test body touches it. Each test then arranges rows with plain SQL, calls the
// function and reads the result back as text. Because complete lists are compared, adding,
// renaming or removing a shipped format means editing the expected lists here as well.
class ImpresosPorDefecto : public EmpresaActiva
{
protected:
    // The base SetUp has to run first, because it prepares the nucleo used here. The TKRMTable is
    // local and ends with this method, so the tests reach IMPRESO through SQL and not through this
    // object.
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so
        // control still arrives here. Without this check the lines below would use nucleo after a
        // setup that did not finish.
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable impresos;
        impresos.SetTableName(QStringLiteral("IMPRESO"));
        // A fatal failure in SetUp makes GoogleTest leave out the test body, so no test goes on to
        // query IMPRESO if this open reports false.
        ASSERT_TRUE(nucleo->AperturaTablaOK(&impresos));
    }

    // Gives one string per row with the columns separated by '|', for example
    // "FACT|Factura|Factura|A4". ORDER BY Codigo makes the result independent of insertion order,
    // so expected lists must be written in code order. The Instrucciones column is left out and
    // has to be checked separately.
    QStringList Impresos()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT Codigo, TipoDocumento, Descripcion, Formato FROM IMPRESO ORDER BY Codigo"));
    }
    // Returns the format text stored under one code. With a single matching row, join adds
    // nothing, so any CR LF found in the result comes from the stored text. With no matching row
    // the result is an empty string, which makes the content checks of the callers fail.
    QString Instrucciones(const QString &codigo)
    {
        // The SQL literal ends right after the equals sign, so Entrecomillar has to deliver the
        // code as a quoted SQL string.
        return Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = ") + Entrecomillar(codigo))
            .join(QStringLiteral("\r\n"));
    }
};

// Starts with no formats inserted by the test and calls the function twice. The first call must
// fill the table; the second, made after every row has been edited, must leave it as it is.
TEST_F(ImpresosPorDefecto, FreshCompanyGetsThePurchaseOrderFormatOnce)
{
    CrearImpresosPorDefecto(*nucleo);
    // The 33 rows cover 32 document types, since 'Etiqueta Recepcion' appears twice, as ETIRECE
    // and ETIRECEINS. One row too many, one missing or one changed column fails the comparison.
    EXPECT_EQ(Impresos(), (QStringList{QStringLiteral("ALB|Albaran|Albarán|A4"),
            QStringLiteral("ALBEDI|Albaran EDI|Albarán EDI|A4"),
            QStringLiteral("AVISOTR|Aviso Transporte|Aviso a Transportista|A4"),
            QStringLiteral("CERTCAL|Certificado Calidad|Certificado de Calidad|A4"),
            QStringLiteral("ENVIO|Envio|Etiqueta de Envío|100x70"),
            QStringLiteral("ETIENV|Etiqueta Envio|Etiqueta de Envío de Lista de Empaque|100x70"),
            QStringLiteral("ETIODET|Etiqueta ODETTE|Etiqueta de Transporte ODETTE|A5-Apaisado"),
            QStringLiteral("ETIOPE|Etiqueta Operacion|Etiqueta de Operación|100x70"),
            QStringLiteral("ETIQOF|Etiqueta Adjunta OF|Etiqueta Adjunta de OF|100x70"),
            QStringLiteral("ETIRECE|Etiqueta Recepcion|Etiqueta de Recepción|100x70"),
            QStringLiteral("ETIRECEINS|Etiqueta Recepcion|Etiqueta de Inspección de Recepción|100x70"),
            QStringLiteral("FACPROV|Factura Proveedor|Factura de Proveedor|A4"),
            QStringLiteral("FACT|Factura|Factura|A4"),
            QStringLiteral("FICHART|Ficha Articulo|Ficha de Artículo|A4"),
            QStringLiteral("GAMA|Gama Control|Gama de Control|A4"),
            QStringLiteral("HRUTA|Hoja Ruta|Hoja de Ruta|A4"),
            QStringLiteral("HRUTAAUX|Hoja Ruta Auxiliar|Hoja de Ruta Auxiliar|A4"),
            QStringLiteral("INSOF|Inspeccion OF|Informe de Inspección de OF|A4"),
            QStringLiteral("INSREC|Inspeccion Recepcion|Informe de Inspección de Recepción|A4"),
            QStringLiteral("LEMP|Lista Empaque|Lista de Empaque|A4"),
            QStringLiteral("MDELINS|Mensaje DELINS|Mensaje EDI de Pedido de Cliente|A4"),
            QStringLiteral("MDELINSC|Mensaje DELINS C|Mensaje EDI Comparativo con Pedidos|A4"),
            QStringLiteral("MOVALM|Movimiento Almacen|Documento de Movimiento de Almacén|A4"),
            QStringLiteral("NOCONF|No Conformidad|Informe de No Conformidad|A4"),
            QStringLiteral("NOMINA|Nomina|Nómina|A4"),
            QStringLiteral("OFECLI|Oferta Cliente|Oferta a Cliente|A4"),
            QStringLiteral("OFEPROV|Oferta Proveedor|Oferta de Proveedor|A4"),
            QStringLiteral("ORDFAB|Orden Fabricacion|Orden de Fabricación|A4"),
            QStringLiteral("PEDCLI|Pedido Cliente|Confirmación de Pedido|A4"),
            QStringLiteral("PEDPROV|Pedido Proveedor|Pedido a Proveedor|A4"),
            QStringLiteral("REGENT|Registro Entrada|Registro de Entrada|A4"),
            QStringLiteral("SOLMAT|Solicitud Material|Solicitud de Material|A4"),
            QStringLiteral("SOLOFE|Solicitud Oferta|Solicitud de Oferta|A4")}));
    // The format text starts at its first section, with CR LF line ends.
    const QString texto = Instrucciones(QStringLiteral("PEDPROV"));
    // Checking the line end together with the section name catches both text placed before
    // [SISTEMA] and a bare LF after it.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[SISTEMA]\r\n"))) << texto.left(80).toStdString();
    // Each fragment may appear anywhere in the text, but case counts. EXPECT is used so that one
    // run reports every absent fragment, with its name in the message.
    for (const char *campo : {"Vari=15;12;95;NombreEmpresa", "NombreProveedor", "DireccionProveedor", "[LINEAS]",
                              "CodigoArticulo", "Descripcion", "Cantidad", "Precio", "Dto1", "Importe", "TotalPedido"})
        EXPECT_TRUE(texto.contains(QLatin1String(campo))) << campo;
    // The document type belongs in the TipoDocumento column, as the list above shows, so no such
    // key may remain inside the stored text.
    EXPECT_FALSE(texto.contains(QLatin1String("TipoDocumento=")));
    // A second activation changes nothing, a format the user changed included.
    Ejecutar(QStringLiteral("UPDATE IMPRESO SET Descripcion = 'Mi pedido', Instrucciones = '[CABECERA]'"));
    // The UPDATE before this call has no WHERE, so it marks every row. Whichever shipped format
    // were written again, its original description would show up in the next comparison.
    CrearImpresosPorDefecto(*nucleo);
    // Same codes, types and paper formats as in the first list, with 'Mi pedido' as the
    // description throughout. A row inserted again under a free code would make the list longer
    // than 33.
    EXPECT_EQ(Impresos(), (QStringList{QStringLiteral("ALB|Albaran|Mi pedido|A4"),
            QStringLiteral("ALBEDI|Albaran EDI|Mi pedido|A4"),
            QStringLiteral("AVISOTR|Aviso Transporte|Mi pedido|A4"),
            QStringLiteral("CERTCAL|Certificado Calidad|Mi pedido|A4"),
            QStringLiteral("ENVIO|Envio|Mi pedido|100x70"),
            QStringLiteral("ETIENV|Etiqueta Envio|Mi pedido|100x70"),
            QStringLiteral("ETIODET|Etiqueta ODETTE|Mi pedido|A5-Apaisado"),
            QStringLiteral("ETIOPE|Etiqueta Operacion|Mi pedido|100x70"),
            QStringLiteral("ETIQOF|Etiqueta Adjunta OF|Mi pedido|100x70"),
            QStringLiteral("ETIRECE|Etiqueta Recepcion|Mi pedido|100x70"),
            QStringLiteral("ETIRECEINS|Etiqueta Recepcion|Mi pedido|100x70"),
            QStringLiteral("FACPROV|Factura Proveedor|Mi pedido|A4"),
            QStringLiteral("FACT|Factura|Mi pedido|A4"),
            QStringLiteral("FICHART|Ficha Articulo|Mi pedido|A4"),
            QStringLiteral("GAMA|Gama Control|Mi pedido|A4"),
            QStringLiteral("HRUTA|Hoja Ruta|Mi pedido|A4"),
            QStringLiteral("HRUTAAUX|Hoja Ruta Auxiliar|Mi pedido|A4"),
            QStringLiteral("INSOF|Inspeccion OF|Mi pedido|A4"),
            QStringLiteral("INSREC|Inspeccion Recepcion|Mi pedido|A4"),
            QStringLiteral("LEMP|Lista Empaque|Mi pedido|A4"),
            QStringLiteral("MDELINS|Mensaje DELINS|Mi pedido|A4"),
            QStringLiteral("MDELINSC|Mensaje DELINS C|Mi pedido|A4"),
            QStringLiteral("MOVALM|Movimiento Almacen|Mi pedido|A4"),
            QStringLiteral("NOCONF|No Conformidad|Mi pedido|A4"),
            QStringLiteral("NOMINA|Nomina|Mi pedido|A4"),
            QStringLiteral("OFECLI|Oferta Cliente|Mi pedido|A4"),
            QStringLiteral("OFEPROV|Oferta Proveedor|Mi pedido|A4"),
            QStringLiteral("ORDFAB|Orden Fabricacion|Mi pedido|A4"),
            QStringLiteral("PEDCLI|Pedido Cliente|Mi pedido|A4"),
            QStringLiteral("PEDPROV|Pedido Proveedor|Mi pedido|A4"),
            QStringLiteral("REGENT|Registro Entrada|Mi pedido|A4"),
            QStringLiteral("SOLMAT|Solicitud Material|Mi pedido|A4"),
            QStringLiteral("SOLOFE|Solicitud Oferta|Mi pedido|A4")}));
    // Impresos() does not read the format text, so this shows separately that the edited text of
    // PEDPROV was kept too.
    EXPECT_EQ(Instrucciones(QStringLiteral("PEDPROV")), QStringLiteral("[CABECERA]"));
    // Covers both calls: nothing may have been recorded in dialogos by either of them. The entries
    // are printed if there are any.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Each case puts a single row in an otherwise empty table, calls the function and compares
// everything. The two cases separate the two conditions: a type that already has a format, and a
// code that is already in use.
TEST_F(ImpresosPorDefecto, ExistingFormatOfTheTypeOrTakenCodeIsRespected)
{
    // The second case tests both rules with one row. ('PEDPROV', 'Albaran', ...) gives Albaran a
    // format, so ALB is not added, and it also occupies the code PEDPROV, so the purchase order
    // format goes in as PEDPROV1. Both lists still hold 33 rows: MIO stands in for PEDPROV in the
    // first, and PEDPROV1 for ALB in the second.
    const struct
    {
        // A parenthesised SQL tuple pasted after VALUES, so its order must be Codigo,
        // TipoDocumento, Descripcion, Formato. It also labels the case in a failure message.
        const char *insertado;
        // The complete table after the call, in code order, with the inserted row included
        // unchanged.
        QStringList esperados;
    } casos[] = {
        // The user's own format of the type: nothing is added.
        {"('MIO', 'Pedido Proveedor', 'Mío', 'A5')", {QStringLiteral("ALB|Albaran|Albarán|A4"),
            QStringLiteral("ALBEDI|Albaran EDI|Albarán EDI|A4"),
            QStringLiteral("AVISOTR|Aviso Transporte|Aviso a Transportista|A4"),
            QStringLiteral("CERTCAL|Certificado Calidad|Certificado de Calidad|A4"),
            QStringLiteral("ENVIO|Envio|Etiqueta de Envío|100x70"),
            QStringLiteral("ETIENV|Etiqueta Envio|Etiqueta de Envío de Lista de Empaque|100x70"),
            QStringLiteral("ETIODET|Etiqueta ODETTE|Etiqueta de Transporte ODETTE|A5-Apaisado"),
            QStringLiteral("ETIOPE|Etiqueta Operacion|Etiqueta de Operación|100x70"),
            QStringLiteral("ETIQOF|Etiqueta Adjunta OF|Etiqueta Adjunta de OF|100x70"),
            QStringLiteral("ETIRECE|Etiqueta Recepcion|Etiqueta de Recepción|100x70"),
            QStringLiteral("ETIRECEINS|Etiqueta Recepcion|Etiqueta de Inspección de Recepción|100x70"),
            QStringLiteral("FACPROV|Factura Proveedor|Factura de Proveedor|A4"),
            QStringLiteral("FACT|Factura|Factura|A4"),
            QStringLiteral("FICHART|Ficha Articulo|Ficha de Artículo|A4"),
            QStringLiteral("GAMA|Gama Control|Gama de Control|A4"),
            QStringLiteral("HRUTA|Hoja Ruta|Hoja de Ruta|A4"),
            QStringLiteral("HRUTAAUX|Hoja Ruta Auxiliar|Hoja de Ruta Auxiliar|A4"),
            QStringLiteral("INSOF|Inspeccion OF|Informe de Inspección de OF|A4"),
            QStringLiteral("INSREC|Inspeccion Recepcion|Informe de Inspección de Recepción|A4"),
            QStringLiteral("LEMP|Lista Empaque|Lista de Empaque|A4"),
            QStringLiteral("MDELINS|Mensaje DELINS|Mensaje EDI de Pedido de Cliente|A4"),
            QStringLiteral("MDELINSC|Mensaje DELINS C|Mensaje EDI Comparativo con Pedidos|A4"),
            QStringLiteral("MIO|Pedido Proveedor|Mío|A5"),
            QStringLiteral("MOVALM|Movimiento Almacen|Documento de Movimiento de Almacén|A4"),
            QStringLiteral("NOCONF|No Conformidad|Informe de No Conformidad|A4"),
            QStringLiteral("NOMINA|Nomina|Nómina|A4"),
            QStringLiteral("OFECLI|Oferta Cliente|Oferta a Cliente|A4"),
            QStringLiteral("OFEPROV|Oferta Proveedor|Oferta de Proveedor|A4"),
            QStringLiteral("ORDFAB|Orden Fabricacion|Orden de Fabricación|A4"),
            QStringLiteral("PEDCLI|Pedido Cliente|Confirmación de Pedido|A4"),
            QStringLiteral("REGENT|Registro Entrada|Registro de Entrada|A4"),
            QStringLiteral("SOLMAT|Solicitud Material|Solicitud de Material|A4"),
            QStringLiteral("SOLOFE|Solicitud Oferta|Solicitud de Oferta|A4")}},
        // The shipped code belongs to another type: the next free code.
        {"('PEDPROV', 'Albaran', 'Albarán', 'A4')",
         {QStringLiteral("ALBEDI|Albaran EDI|Albarán EDI|A4"),
            QStringLiteral("AVISOTR|Aviso Transporte|Aviso a Transportista|A4"),
            QStringLiteral("CERTCAL|Certificado Calidad|Certificado de Calidad|A4"),
            QStringLiteral("ENVIO|Envio|Etiqueta de Envío|100x70"),
            QStringLiteral("ETIENV|Etiqueta Envio|Etiqueta de Envío de Lista de Empaque|100x70"),
            QStringLiteral("ETIODET|Etiqueta ODETTE|Etiqueta de Transporte ODETTE|A5-Apaisado"),
            QStringLiteral("ETIOPE|Etiqueta Operacion|Etiqueta de Operación|100x70"),
            QStringLiteral("ETIQOF|Etiqueta Adjunta OF|Etiqueta Adjunta de OF|100x70"),
            QStringLiteral("ETIRECE|Etiqueta Recepcion|Etiqueta de Recepción|100x70"),
            QStringLiteral("ETIRECEINS|Etiqueta Recepcion|Etiqueta de Inspección de Recepción|100x70"),
            QStringLiteral("FACPROV|Factura Proveedor|Factura de Proveedor|A4"),
            QStringLiteral("FACT|Factura|Factura|A4"),
            QStringLiteral("FICHART|Ficha Articulo|Ficha de Artículo|A4"),
            QStringLiteral("GAMA|Gama Control|Gama de Control|A4"),
            QStringLiteral("HRUTA|Hoja Ruta|Hoja de Ruta|A4"),
            QStringLiteral("HRUTAAUX|Hoja Ruta Auxiliar|Hoja de Ruta Auxiliar|A4"),
            QStringLiteral("INSOF|Inspeccion OF|Informe de Inspección de OF|A4"),
            QStringLiteral("INSREC|Inspeccion Recepcion|Informe de Inspección de Recepción|A4"),
            QStringLiteral("LEMP|Lista Empaque|Lista de Empaque|A4"),
            QStringLiteral("MDELINS|Mensaje DELINS|Mensaje EDI de Pedido de Cliente|A4"),
            QStringLiteral("MDELINSC|Mensaje DELINS C|Mensaje EDI Comparativo con Pedidos|A4"),
            QStringLiteral("MOVALM|Movimiento Almacen|Documento de Movimiento de Almacén|A4"),
            QStringLiteral("NOCONF|No Conformidad|Informe de No Conformidad|A4"),
            QStringLiteral("NOMINA|Nomina|Nómina|A4"),
            QStringLiteral("OFECLI|Oferta Cliente|Oferta a Cliente|A4"),
            QStringLiteral("OFEPROV|Oferta Proveedor|Oferta de Proveedor|A4"),
            QStringLiteral("ORDFAB|Orden Fabricacion|Orden de Fabricación|A4"),
            QStringLiteral("PEDCLI|Pedido Cliente|Confirmación de Pedido|A4"),
            QStringLiteral("PEDPROV|Albaran|Albarán|A4"),
            QStringLiteral("PEDPROV1|Pedido Proveedor|Pedido a Proveedor|A4"),
            QStringLiteral("REGENT|Registro Entrada|Registro de Entrada|A4"),
            QStringLiteral("SOLMAT|Solicitud Material|Solicitud de Material|A4"),
            QStringLiteral("SOLOFE|Solicitud Oferta|Solicitud de Oferta|A4")}},
    };
    for (const auto &c : casos) {
        // The cases share one company. Without this, MIO from the first case would still be there,
        // 'Pedido Proveedor' would already have a format, and PEDPROV1 would never be created in
        // the second.
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        // The tuples contain accented letters in narrow literals, hence fromUtf8; a Latin-1
        // conversion would store "Albarán" wrongly and the comparison would fail.
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, TipoDocumento, Descripcion, Formato) VALUES ")
                 + QString::fromUtf8(c.insertado));
        CrearImpresosPorDefecto(*nucleo);
        EXPECT_EQ(Impresos(), c.esperados) << c.insertado;
    }
}

// The receipt labels ship two formats, the receipt's and the inspection's: a fresh company gets
// both; a company with a receipt-label format of its own gets neither, and its format is kept.
TEST_F(ImpresosPorDefecto, TypeShippedTwiceGetsBothFormatsOrNone)
{
    // Holds a query, not a type name; it is run once for each half of the test. Its ordering puts
    // ETIRECE before ETIRECEINS, which the fixed indexes below depend on.
    const QString tipo = QStringLiteral("SELECT Codigo, Descripcion, Instrucciones FROM IMPRESO WHERE TipoDocumento = 'Etiqueta Recepcion' "
                                        "ORDER BY Codigo");
    // Both formats must arrive in this one call. If the type were looked up again before each
    // insertion, ETIRECE would count as an existing format and ETIRECEINS would be left out.
    CrearImpresosPorDefecto(*nucleo);
    const QStringList enviados = Filas(nucleo->Database, tipo);
    // This has to be an ASSERT: the next checks index entries 0 and 1, which would be out of range
    // in a shorter list.
    ASSERT_EQ(enviados.size(), 2) << enviados.join(u'\n').toStdString();
    // Only the start is compared, because the third column is the whole format text. The prefix
    // fixes the code, the description and the first section.
    EXPECT_TRUE(enviados[0].startsWith(QStringLiteral("ETIRECE|Etiqueta de Recepción|[SISTEMA]"))) << enviados[0].toStdString();
    EXPECT_TRUE(enviados[1].startsWith(QStringLiteral("ETIRECEINS|Etiqueta de Inspección de Recepción|[SISTEMA]")))
        << enviados[1].toStdString();
    // Required of the inspection format only; the first format is not checked for this entry.
    EXPECT_TRUE(enviados[1].contains(QStringLiteral("DMtx="))) << enviados[1].toStdString();

    // Removes what the first call inserted, so that the row added next is the only format of its
    // type.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    // Unlike the rows in the previous test, this one fills Instrucciones, so the check below can
    // show that the text itself is preserved.
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, TipoDocumento, Descripcion, Formato, Instrucciones) VALUES "
                            "('MIA', 'Etiqueta Recepcion', 'Mía', '100x70', '[CABECERA]')"));
    CrearImpresosPorDefecto(*nucleo);
    // The codes ETIRECE and ETIRECEINS are both free at this point, so the existing type alone
    // must hold them back. An exact match with one row excludes either being added and any change
    // to MIA.
    EXPECT_EQ(Filas(nucleo->Database, tipo), QStringList{QStringLiteral("MIA|Mía|[CABECERA]")});
    // The other types still get theirs.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Etiqueta Operacion'")),
              QStringList{QStringLiteral("ETIOPE")});
    // Checked once at the end, so it applies to the call on the empty table and to the one with
    // the company's own format.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
