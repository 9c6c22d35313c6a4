// The order confirmation: the orders and lines each option selects, the header and line rows,
// the checks of the ranges, and the roads that open it (the order entry's two print buttons).
#include "ConfirmacionPedidoPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QApplication>

namespace {

TEST_F(ConfirmacionPedido, LasOpcionesEligenPedidosLineasYTotales)
{
    const struct
    {
        const char *caso;
        bool pendientes, excluirAnuladas;
        QStringList pedidos, lineas;
        double subtotal7;
    } casos[] = {
        // Lines by Linea, numbered from 1 per order; the totals leave cancelled lines out.
        {"por defecto", false, true, {"7", "8"}, {"7|1|1|Pendiente", "7|2|3|Terminado", "8|1|1|Pendiente"}, 23},
        {"con anuladas", false, false, {"7", "8"},
         {"7|1|1|Pendiente", "7|2|2|Anulado", "7|3|3|Terminado", "8|1|1|Pendiente"}, 43},
        // A finished order is left out whole, even with a pending line; pending lines only.
        {"solo pendientes", true, true, {"7"}, {"7|1|1|Pendiente"}, 23},
        {"pendientes con anuladas", true, false, {"7"}, {"7|1|1|Pendiente"}, 43},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TfPEDILCNF &f = AbrirConfirmacion();
        f.ListarSoloArticulosPdtes->setChecked(c.pendientes);
        f.ExcluirLineasAnuladas->setChecked(c.excluirAnuladas);
        const QString lineas = f.SentenciaLineas(7);
        if (c.pendientes && c.excluirAnuladas)
            EXPECT_LT(lineas.indexOf(QLatin1String("Estado = 'Pendiente'")), lineas.indexOf(QLatin1String("Estado <> 'Anulado'")));
        Generar();
        EXPECT_EQ(Pedidos(), c.pedidos);
        EXPECT_EQ(Lineas("Estado"), c.lineas);
        EXPECT_DOUBLE_EQ(Cabecera(7, "Subtotal").toDouble(), c.subtotal7);
        delete confirmacion.data();
    }
}

TEST_F(ConfirmacionPedido, CabeceraDelPedidoYSuCliente)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CopiasPedido = 3, CodigoBancoCobro = 4, "
                            "Instrucciones = 'ImpresoPedidoCliente=CONF1\r\nImpresoPedidoClienteEMail=' WHERE Codigo = 5"));
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET RazonSocial = 'Montajes O''Brien S.L.', Direccion = 'Calle \"Mayor\" 1', "
                            "CodigoPostal = '28001', Poblacion = 'Madrid', CodigoFPago = 3, "
                            "Observaciones = 'Observaciones de Pedido=Entregar por la mañana' WHERE NumeroRegistro = 7"));
    // An order of a customer that does not exist.
    Pedido(9, 99);
    TfPEDILCNF &f = AbrirConfirmacion();
    Generar();
    // The order has no tax code: the customer's.
    EXPECT_EQ(Cabecera(7, "CIF").toString(), QStringLiteral("B12345678"));
    EXPECT_EQ(Cabecera(7, "NumeroCopias").toInt(), 3);
    EXPECT_EQ(Cabecera(7, "CodigoImpreso").toString(), QStringLiteral("CONF1"));
    EXPECT_EQ(Cabecera(7, "CodigoBanco").toInt(), 4);
    EXPECT_EQ(Cabecera(7, "DescripcionFPago").toString(), QStringLiteral("Transferencia 30 días"));
    EXPECT_EQ(Cabecera(7, "AbreviaturaMoneda").toString(), QStringLiteral("EUR"));
    EXPECT_EQ(Cabecera(7, "ObservacionesPedido").toString(), QStringLiteral("Entregar por la mañana"));
    EXPECT_EQ(Cabecera(7, "Membrete").toString(),
              QStringLiteral("Cliente 5\r\nMontajes O'Brien S.L.\r\nCalle \"Mayor\" 1\r\n28001 Madrid\r\n "));
    EXPECT_EQ(Cabecera(9, "NumeroCopias").toInt(), 1);
    EXPECT_TRUE(Cabecera(9, "CodigoImpreso").toString().isEmpty());
    EXPECT_EQ(Cabecera(9, "CodigoBanco").toInt(), 0);
    // To a PDF file the customer's e-mail format holds, even empty.
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + dir.filePath(QStringLiteral("x.pdf"));
    Generar();
    EXPECT_TRUE(Cabecera(7, "CodigoImpreso").toString().isEmpty());
}

TEST_F(ConfirmacionPedido, SinValorarNoHayPreciosNiTotalesPeroSiPendiente)
{
    TfPEDILCNF &f = AbrirConfirmacion();
    f.ListarConfirmacionesValoradas->setChecked(false);
    Generar();
    // The engine's amount columns start at 0, which the formats leave blank.
    EXPECT_EQ(Cabecera(7, "Subtotal").toDouble(), 0);
    EXPECT_EQ(Cabecera(7, "TotalPedido").toDouble(), 0);
    EXPECT_EQ(Lineas("Precio"), (QStringList{"7|1|1|0", "7|2|3|0", "8|1|1|0"}));
    EXPECT_EQ(Lineas("PrecioNeto"), (QStringList{"7|1|1|0", "7|2|3|0", "8|1|1|0"}));
    EXPECT_EQ(Lineas("CantidadPendienteEnviar"), (QStringList{"7|1|1|10", "7|2|3|0", "8|1|1|2"}));
    f.ListarConfirmacionesValoradas->setChecked(true);
    Generar();
    EXPECT_EQ(Lineas("PrecioNeto"), (QStringList{"7|1|1|2", "7|2|3|3", "8|1|1|2"}));
}

TEST_F(ConfirmacionPedido, CodigosYVersionAlternativosDelCliente)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'V-ARTICULO', CodigoAlternativo = 'ART-ALT', "
                            "CodigoEnvaseInterno = 'CAJA-10' WHERE Codigo IN ('TORNILLO', 'ARANDELA')"));
    // A customer's alternative code without version; and a twenty-character version, whole.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo, VersionAlternativa) VALUES "
                            "(5, 'TORNILLO', 'CLI-TOR', ''), (5, 'ARANDELA', '', 'VERSION-DE-20-CARACT')"));
    // A line of an article that does not exist gets no codes; a quote in a code is a quote.
    LineaPedido(7, 4, QStringLiteral("LIBRE"), 1, 1);
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Version) VALUES ('PIEZA O''NEIL', 'Pieza', 'V-ONEIL')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Estado, CodigoCliente) "
                            "VALUES (8, 2, 'PIEZA O''NEIL', 'Pieza', 1, 'Pendiente', 5)"));
    AbrirConfirmacion();
    Generar();
    EXPECT_EQ(Lineas("CodigoAlternativo"),
              (QStringList{"7|1|1|CLI-TOR", "7|2|3|ART-ALT", "7|3|4|", "8|1|1|CLI-TOR", "8|2|2|"}));
    EXPECT_EQ(Lineas("CodigoAlternativo2"),
              (QStringList{"7|1|1|CLI-TOR", "7|2|3|ART-ALT", "7|3|4|", "8|1|1|CLI-TOR", "8|2|2|PIEZA O'NEIL"}));
    EXPECT_EQ(Lineas("VersionAlternativa"),
              (QStringList{"7|1|1|V-ARTICULO", "7|2|3|VERSION-DE-20-CARACT", "7|3|4|", "8|1|1|V-ARTICULO", "8|2|2|V-ONEIL"}));
    EXPECT_EQ(Lineas("CodigoEnvaseInterno"), (QStringList{"7|1|1|CAJA-10", "7|2|3|CAJA-10", "7|3|4|", "8|1|1|CAJA-10", "8|2|2|"}));
}

// Typed ranges reach SQL only as the integers and dates they were checked to be: the first bad
// one is told and nothing is printed.
TEST_F(ConfirmacionPedido, RangosIncorrectosNoListanNada)
{
    const struct
    {
        const char *edit, *texto, *aviso;
    } casos[] = {
        {"DesdeRegistro", "7 OR 1=1", "¡El valor de Desde Pedido es incorrecto! Repita por favor."},
        {"HastaRegistro", "x", "¡El valor de Hasta Pedido es incorrecto! Repita por favor."},
        {"DesdeCliente", "5'; DELETE FROM PEDIDO --", "¡El valor de Desde Cliente es incorrecto! Repita por favor."},
        {"HastaCliente", "", "¡El valor de Hasta Cliente es incorrecto! Repita por favor."},
        {"DesdeFecha", "31/02/2026", "¡La fecha de Desde Fecha es incorrecta! Repita por favor."},
        {"HastaFecha", "mañana", "¡La fecha de Hasta Fecha es incorrecta! Repita por favor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.edit);
        TfPEDILCNF &f = AbrirConfirmacion();
        f.ImpresoraIncondicional = QStringLiteral("PDF:") + dir.filePath(QStringLiteral("mal.pdf"));
        f.VisualizacionPrevia->setChecked(false);
        f.findChild<QLineEdit *>(QString::fromLatin1(c.edit))->setText(QString::fromUtf8(c.texto));
        f.pbListarClick(nullptr);
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mal.pdf"))));
        delete confirmacion.data();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("2"));
    // Without a format: told, and the range checks still run.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    TfPEDILCNF &f = AbrirConfirmacion();
    EXPECT_TRUE(f.ValidacionSeleccionOK() == false);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe definir el Formato del Impreso")});
}

TEST_F(ConfirmacionPedido, ListadoEnPDFConSusLineas)
{
    TfPEDILCNF &f = AbrirConfirmacion();
    const QString archivo = dir.filePath(QStringLiteral("confirmacion.pdf"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    f.VisualizacionPrevia->setChecked(false);
    f.DesdeRegistro->setText(QStringLiteral("7"));
    f.HastaRegistro->setText(QStringLiteral("7"));
    f.pbListarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(PDFCorrecto(archivo));
    const QString texto = TextoPDF(archivo);
    for (const char *t : {"CONFIRMACION", "Cliente 5", "TORNILLO", "ARANDELA", "Terminado"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("TUERCA"))) << texto.toStdString();
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
        QFile::copy(archivo, QDir(capturas).filePath(QStringLiteral("TfPEDILCNF_listado.pdf")));
}

// The presets of an opener fill the ranges once; the format and the document type stay.
TEST_F(ConfirmacionPedido, PresetsYFormatosOfrecidos)
{
    Formato(QStringLiteral("CONF2"), QStringLiteral("Pedido E-Mail"));
    Formato(QStringLiteral("OTRO"), QStringLiteral("Pedido Proveedor"));
    SeleccionListadoPedido.DesdeRegistro = SeleccionListadoPedido.HastaRegistro = 7;
    SeleccionListadoPedido.DesdeCliente = SeleccionListadoPedido.HastaCliente = 5;
    SeleccionListadoPedido.DesdeFecha = SeleccionListadoPedido.HastaFecha = EncodeDate(2026, 11, 2);
    SeleccionListadoPedido.CodigoImpreso = QStringLiteral("CONF2");
    confirmacion = new TfPEDILCNF(QCoreApplication::instance());
    EXPECT_EQ(confirmacion->DesdeRegistro->text(), QStringLiteral("7"));
    EXPECT_EQ(confirmacion->HastaCliente->text(), QStringLiteral("5"));
    EXPECT_EQ(confirmacion->DesdeFecha->text(), QStringLiteral("02/11/2026"));
    EXPECT_EQ(confirmacion->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("CONF2"));
    EXPECT_EQ(SeleccionListadoPedido.DesdeRegistro, 0);
    EXPECT_EQ(SeleccionListadoPedido.CodigoImpreso, QStringLiteral("CONF2"));
    QStringList codigos;
    for (confirmacion->Impreso->First(); !confirmacion->Impreso->Eof(); confirmacion->Impreso->Next())
        codigos << confirmacion->Impreso->FieldByName(QStringLiteral("Codigo"))->AsString();
    EXPECT_EQ(codigos, (QStringList{"CONF1", "CONF2"}));
    delete confirmacion.data();
    // A second opening keeps the default ranges; a preset type restricts the formats.
    SeleccionListadoPedido.CodigoImpreso.clear();
    SeleccionListadoPedido.TipoDocumento = QStringLiteral("Pedido E-Mail");
    confirmacion = new TfPEDILCNF(QCoreApplication::instance());
    EXPECT_EQ(confirmacion->DesdeRegistro->text(), QStringLiteral("0"));
    EXPECT_EQ(confirmacion->HastaRegistro->text(), QStringLiteral("999999999"));
    EXPECT_EQ(confirmacion->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("CONF2"));
}

// The order entry's buttons: the direct one prints the order on screen without preview or
// print dialog and the confirmation is gone; the other leaves the dialog open on the order.
TEST_F(ConfirmacionPedido, BotonesDeImpresionDelPedido)
{
    // A format on the default printer asks for the print dialog unless told not to.
    Ejecutar(QStringLiteral("UPDATE IMPRESO SET ImpresoraPorDefecto = 'Predeterminada'"));
    TfPEDIPEDI &p = Abrir();
    ASSERT_TRUE(p.Table1->FindKey({Variant(7)}));
    p.pbImprimirDirectoClick(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogosImpresion, 0);
    EXPECT_EQ(previsualizaciones, 0);
    ASSERT_EQ(trabajos.size(), 1u);
    trabajos.clear();  // the job's file is complete once its printer is gone
    const QString texto = TextoPDF(dir.filePath(QStringLiteral("trabajo0.pdf")));
    EXPECT_TRUE(texto.contains(QLatin1String("TORNILLO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("CONFIRMACION 8"))) << texto.toStdString();
    for (QWidget *w : QApplication::allWidgets()) EXPECT_EQ(qobject_cast<TfPEDILCNF *>(w), nullptr);
    EXPECT_FALSE(ImprimirDirectamente);

    p.pbImprimirClick(nullptr);
    TfPEDILCNF *abierta = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfPEDILCNF *>(w)) abierta = c;
    ASSERT_NE(abierta, nullptr);
    confirmacion = abierta;
    EXPECT_EQ(abierta->DesdeRegistro->text(), QStringLiteral("7"));
    EXPECT_EQ(abierta->HastaCliente->text(), QStringLiteral("5"));
    EXPECT_TRUE(abierta->VisualizacionPrevia->isChecked());
    EXPECT_EQ(trabajos.size(), 0u);
    // With KRM_CAPTURAS set the dialog's picture is kept there.
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
        abierta->grab().save(QDir(capturas).filePath(QStringLiteral("TfPEDILCNF.png")));
    // Listed from the dialog, without preview, the print dialog is asked.
    abierta->VisualizacionPrevia->setChecked(false);
    abierta->pbListarClick(nullptr);
    EXPECT_EQ(dialogosImpresion, 1);
    EXPECT_EQ(trabajos.size(), 1u);
}

// A user without the confirmation's right: told, nothing opens, and the presets are not left
// for the next opening.
TEST_F(ConfirmacionPedido, SinDerechoNoSeAbre)
{
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Confirmación de Pedidos' WHERE Codigo = 7"));
    TfPEDIPEDI &p = Abrir();
    ASSERT_TRUE(p.Table1->FindKey({Variant(7)}));
    p.pbImprimirDirectoClick(nullptr);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Vd. no tiene acceso al programa Listado de Confirmación de Pedidos")});
    EXPECT_EQ(trabajos.size(), 0u);
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_EQ(SeleccionListadoPedido.DesdeRegistro, 0);
}

} // namespace
