// An offer line's auxiliary route exported as a production route and as a work-order template,
// the route panel's export and print buttons, and the offer sent to the document platform.
#include "OclioferRutasProduccionPrueba.h"

#include "tests/support/CapturaPrueba.h"
#include "edi/ODETMODU.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "production/FABRORDP.h"
#include <QApplication>
#include <QLineEdit>
#include "genew/modulo/GeneinicExcepciones.h"

namespace {

using ExportacionRutas = RutasAProduccion;

// Silent, with an empty route code and only standard routes: the production route (article, "")
// is replaced without asking; internal operations arrive without price, external ones keep
// theirs, alternatives follow their operations, and a component that names no article creates
// it with its code and description.
TEST_F(ExportacionRutas, LaExportacionSilenciosaSustituyeLaRutaEstandar)
{
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET UtilizarSoloRutaStd = 'SI'"));
    RutaProduccion(QStringLiteral("TORNILLO"), QString(), true);
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20}, {10}, {20});
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET Precio = 35 WHERE NumeroOperacion = 10"));
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET TipoOperacion = 'Externa', CodigoProceso = '7', Precio = 3.5 WHERE NumeroOperacion = 20"));
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                            "Descripcion, Cantidad, Tipo, NumeroOperacion) VALUES ('1234/5', 'TORNILLO', '', 20, 'NEW-01', 'Soporte', 4, "
                            "'Pieza', 10)"));
    Ejecutar(QStringLiteral("UPDATE RUTAAUX SET Descripcion = 'Ruta de O''Neill'"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    QString codigo = QStringLiteral("sin tocar");
    f.ExportarRutaAuxiliarARuta(QStringLiteral("Silenciosa"), codigo);
    EXPECT_EQ(codigo, QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoArticulo, CodigoRuta, Descripcion FROM RUTA")),
              QStringList{QStringLiteral("TORNILLO||Ruta de O'Neill")});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroOperacion, TipoOperacion, CodigoProceso, Precio, TiempoPreparacionPrev FROM OPERCION "
                                      "ORDER BY NumeroOperacion")),
              (QStringList{QStringLiteral("10|Interna|C1|0|2"), QStringLiteral("20|Externa|7|3,5|2")}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroOperacion, Linea, CodigoProceso, Precio FROM OPERALT")),
              QStringList{QStringLiteral("20|1|C2|20")});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NumeroSecuencia, CodigoComponente, Cantidad FROM COMPONEN ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("10|EJE|1"), QStringLiteral("20|NEW-01|4")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'NEW-01'")), QStringLiteral("Soporte"));
}

// Interactive: the route code is asked, an existing route is replaced only after the question,
// and the created articles are listed one a line before the offer to review the new route.
TEST_F(ExportacionRutas, LaExportacionInteractivaPreguntaYListaLosArticulosCreados)
{
    RutaProduccion(QStringLiteral("TORNILLO"), QStringLiteral("R1"));
    for (const char *tabla : {"RUTA", "OPERCION", "OPERALT"})
        Ejecutar(QStringLiteral("UPDATE %1 SET CodigoRuta = 'R''1'").arg(QString::fromLatin1(tabla)));
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10});
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                            "Descripcion, Cantidad) VALUES ('1234/5', 'TORNILLO', '', 10, 'NEW-01', 'Soporte', 1)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // Declined: the old route stays.
    respuestas = {QStringLiteral("R'1"), QStringLiteral("NO")};
    QString codigo;
    f.ExportarRutaAuxiliarARuta(QStringLiteral("Interactiva"), codigo);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("P|Introduzca el Código de Ruta: "),
                                     QStringLiteral("C|Ya existe la Ruta. ¿Desea actualizarla?")}));
    EXPECT_EQ(codigo, QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERCION")), QStringLiteral("3"));

    dialogos.clear();
    respuestas = {QStringLiteral("R'1"), QStringLiteral("SI"), QString(), QStringLiteral("NO")};
    f.ExportarRutaAuxiliarARuta(QStringLiteral("Interactiva"), codigo);
    EXPECT_EQ(codigo, QStringLiteral("R'1"));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("P|Introduzca el Código de Ruta: "),
                                     QStringLiteral("C|Ya existe la Ruta. ¿Desea actualizarla?"),
                                     QStringLiteral("A|Los siguientes componentes han sido creados en el Maestro de Artículos. "
                                                    "No olvide completar sus datos.\r\nNEW-01 - Soporte"),
                                     QStringLiteral("C|¿Desea revisar la nueva Ruta generada?")}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoRuta, NumeroOperacion FROM OPERCION")), QStringList{QStringLiteral("R'1|10")});
}

// Replacing a route is one unit of work: a write that fails after the old route was deleted
// brings the old route back.
TEST_F(ExportacionRutas, SiLaEscrituraFallaLaRutaAnteriorVuelve)
{
    RutaProduccion(QStringLiteral("TORNILLO"), QString(), true);
    Ejecutar(QStringLiteral("UPDATE RUTA SET Descripcion = 'Vieja'"));
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10});
    // Another route with the description the new header brings, under a unique index.
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('EJE', 'X', 'Ruta')"));
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX RUTA_DescripcionUnica ON RUTA (Descripcion)"));
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET UtilizarSoloRutaStd = 'SI'"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    respuestas = {QStringLiteral("SI")};
    QString codigo;
    f.ExportarRutaAuxiliarARuta(QStringLiteral("Interactiva"), codigo);
    EXPECT_EQ(codigo, QString());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No ha sido posible copiar la Ruta Auxiliar!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoArticulo, Descripcion FROM RUTA ORDER BY CodigoArticulo")),
              (QStringList{QStringLiteral("EJE|Ruta"), QStringLiteral("TORNILLO|Vieja")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERCION")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERALT")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM COMPONEN")), QStringLiteral("2"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// The template's units: internal "P/Hora" take the time of one piece, other internal units
// set-up plus run; external ones their supplier and price; numbers of at least two digits;
// components their price with the margin and their article's supplier.
TEST_F(ExportacionRutas, LaPlantillaDeOTTomaSusUnidadesDeLaRuta)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {5, 120, 130}, {10});
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET UnidadTiempo = 'P/Hora', TiempoPreparacionPrev = 3, TiempoEjecucionPrev = 20, "
                            "Descripcion = 'Corte de O''Neill' WHERE NumeroOperacion = 5"));
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET TiempoPreparacionPrev = 1, TiempoEjecucionPrev = 0.5, "
                            "DescripcionAmpliada = 'Tubo de 3/4\"\r\nsin rebabas' WHERE NumeroOperacion = 120"));
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET TipoOperacion = 'Externa', CodigoProceso = '7', Precio = 3.5 WHERE NumeroOperacion = 130"));
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET Precio = 2, PorcentajeMargen = 10, Importe = 4.4, Cantidad = 2"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoProveedor = 7 WHERE Codigo = 'EJE'"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    respuestas = {QStringLiteral("SI"), QStringLiteral("T'1"), QStringLiteral("NO")};
    f.ExportarRutaAuxiliarAPlantillaOT(QStringLiteral("Interactiva"));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿Desea crear una nueva plantilla de OT?"),
                                     QStringLiteral("P|Indique el código de la nueva plantilla de OT."),
                                     QStringLiteral("C|¿Desea revisar la nueva plantilla de OT generada?")}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoPlantilla, Descripcion, CodigoArticulo, CodigoCliente, Cantidad FROM ORDENFP")),
              QStringList{QStringLiteral("T'1|Ruta|TORNILLO|5|1")});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT Unidad, Descripcion, Cantidad, CodigoProceso, Tiempo, Tarifa, TipoOperacion FROM UDADINTP "
                                      "ORDER BY Unidad")),
              (QStringList{QStringLiteral("05|Corte de O'Neill|1|C1|0,05|30|Interna"),
                           QStringLiteral("120|Operación 120|1|C1|1,5|30|Interna")}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT Unidad, Cantidad, CodigoProveedor, PrecioTrabajos FROM UDADEXTP")),
              QStringList{QStringLiteral("130|1|7|3,5")});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT Unidad, CodigoArticulo, Descripcion, CodigoProveedor, Cantidad, Precio, Importe FROM UDADCOMP")),
              QStringList{QStringLiteral("10|EJE|Eje|7|2|2,2|4,4")});
    // A description with a double quote and a line break arrives as it is.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM UDADINTP WHERE Unidad = '120'")),
              QStringLiteral("Tubo de 3/4\"\r\nsin rebabas"));

    // Tall enough for the route grids to show their rows.
    f.setFixedSize(1100, 900);
    f.show();
    EXPECT_FALSE(CapturarWidget(f, QStringLiteral("TfOCLIOFER_ExportacionPlantilla")).isNull());
}

// A template of the article for another customer: the second question; "SI" rewrites it under
// its own code, now for this customer. A code already taken is asked again or given up,
// nothing half-written.
TEST_F(ExportacionRutas, LaPlantillaExistenteSeSustituyeYUnCodigoOcupadoSePideDeNuevo)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10});
    Ejecutar(QStringLiteral("INSERT INTO ORDENFP (CodigoPlantilla, Descripcion, CodigoArticulo, CodigoCliente, Cantidad) "
                            "VALUES ('TORNILLO', 'Vieja', 'TORNILLO', 6, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO UDADINTP (CodigoPlantilla, Unidad, Descripcion) VALUES ('TORNILLO', '99', 'Vieja')"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // A new one instead: the proposed code is taken; giving up writes nothing.
    respuestas = {QStringLiteral("NO"), QStringLiteral("SI"), QString(), QStringLiteral("NO")};
    f.ExportarRutaAuxiliarAPlantillaOT(QStringLiteral("Interactiva"));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|Existe una plantilla de OT para este artículo (cliente diferente). ¿Desea actualizarla?"),
                                     QStringLiteral("C|¿Desea crear una nueva plantilla de OT?"),
                                     QStringLiteral("P|Indique el código de la nueva plantilla de OT."),
                                     QStringLiteral("C|El código indicado ya existe. ¿Desea intentarlo de nuevo?")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENFP")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UDADINTP")), QStringLiteral("1"));
    // No code given: nothing either.
    dialogos.clear();
    respuestas = {QStringLiteral("NO"), QStringLiteral("SI"), QStringLiteral("")};
    f.ExportarRutaAuxiliarAPlantillaOT(QStringLiteral("Interactiva"));
    EXPECT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENFP")), QStringLiteral("1"));

    dialogos.clear();
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.ExportarRutaAuxiliarAPlantillaOT(QStringLiteral("Interactiva"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoPlantilla, Descripcion, CodigoCliente FROM ORDENFP")),
              QStringList{QStringLiteral("TORNILLO|Ruta|5")});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT Unidad FROM UDADINTP")), QStringList{QStringLiteral("10")});
}

// The export button refuses a route with components missing from the article master to a user
// who may not create articles; the print button opens the auxiliary-route listing, which is not
// part of the program yet.
TEST_F(ExportacionRutas, LosBotonesDelPanelExportanEImprimen)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10});
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                            "Descripcion, Cantidad) VALUES ('1234/5', 'TORNILLO', '', 10, 'NEW-01', 'Soporte', 1)"));
    TKRMTable usuarios;
    usuarios.SetTableName(QStringLiteral("USUARIO"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 7"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil, ProgramasSoloLectura) "
                                                    "VALUES (7, 'Ana', 0, 'Maestro de Artículos')"));
    const int usuario = CodigoUsuarioActual;
    TfOCLIOFER &f = AbrirEnLinea(5);
    CodigoUsuarioActual = 7;
    f.pbExportar2_RutaAuxiliar->OnClick(f.pbExportar2_RutaAuxiliar);
    CodigoUsuarioActual = usuario;
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Algunos componentes no existen en el sistema y usted no tiene permisos para crear "
                                                   "artículos.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENFP")), QStringLiteral("0"));

    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    f.pbExportar2_RutaAuxiliar->OnClick(f.pbExportar2_RutaAuxiliar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea crear una nueva plantilla de OT?")});

    // The listing of auxiliary routes, shown modally: on the route shown, on the whole offer
    // or on the current line.
    QStringList rangos;
    TForm::AlMostrarModal() = [&rangos](TForm &l) {
        for (const char *e : {"DesdeDocumento", "HastaDocumento", "DesdeArticulo", "HastaArticulo", "DesdeRuta", "HastaRuta"})
            rangos << l.findChild<QLineEdit *>(QString::fromLatin1(e))->text();
        l.SetModalResult(TModalResult::mrCancel);
    };
    f.pbImprimir3->OnClick(f.pbImprimir3);
    EXPECT_EQ(rangos.join(u'|'), QStringLiteral("1234/5|1234/5|TORNILLO|TORNILLO||"));
    const QString abiertos = u'|' + QString(30, u'z') + QStringLiteral("||") + QString(10, u'z');
    const struct
    {
        const char *respuesta, *documentos;
    } casos[] = {{"SI", "1234/0|1234/9999"}, {"NO", "1234/5|1234/5"}};
    for (const auto &c : casos) {
        rangos.clear();
        dialogos.clear();
        respuestas = {QString::fromLatin1(c.respuesta)};
        f.pbImprimir2_DocumentosRutasAuxiliares->OnClick(f.pbImprimir2_DocumentosRutasAuxiliares);
        EXPECT_EQ(dialogos.value(0), QStringLiteral("C|¿Desea emitir las Rutas Auxiliares de Documento de toda la oferta actual?"));
        EXPECT_EQ(rangos.join(u'|'), QString::fromLatin1(c.documentos) + u'|' + abiertos) << c.respuesta;
    }
    TForm::AlMostrarModal() = nullptr;
}

// The platform sending: not configured, only the message; configured and confirmed, the
// platform's answer is shown.
TEST_F(ExportacionRutas, LaOfertaSeEnviaALaPlataformaSoloConfigurada)
{
    auto *edi = new TMDOdette(QCoreApplication::instance());
    edi->ModuloDatosCreate(edi);
    MDOdette = edi;
    TfOCLIOFER &f = AbrirEnLinea(5);
    Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
    Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, CodigoUsuarioTESKANET, ClaveAccesoTESKANET) VALUES (1, '', 'clave')"));
    f.pbEnviar_QBX->OnClick(f.pbEnviar_QBX);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No tiene configurado el servicio de QBX correctamente.")});

    Ejecutar(QStringLiteral("UPDATE PARAODET SET CodigoUsuarioTESKANET = 'usuario'"));
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.pbEnviar_QBX->OnClick(f.pbEnviar_QBX);
    // The offer's customer has no tax identifier: the sending refuses it before anything goes out.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿Está seguro de enviar la Oferta actual a la plataforma TESKA NET?"),
                                     QStringLiteral("A|Error: El destinatario del documento de Oferta N.1234 no tiene el CIF "
                                                    "definido o es incorrecto.")}));
    MDOdette = nullptr;
    delete edi;
}

} // namespace

// Reviewing the new template opens the templates master on it.
TEST_F(ExportacionRutas, RevisarLaPlantillaAbreSuMaestro)
{
    RegistrarClaseFormulario<TfFABRORDP>(QStringLiteral("TfFABRORDP"));
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10});
    TfOCLIOFER &f = AbrirEnLinea(5);
    respuestas = {QStringLiteral("SI"), QStringLiteral("T'1"), QStringLiteral("SI")};
    f.ExportarRutaAuxiliarAPlantillaOT(QStringLiteral("Interactiva"));
    auto *maestro = QCoreApplication::instance()->findChild<TfFABRORDP *>(QStringLiteral("fFABRORDP"));
    if (!maestro)
        for (QWidget *w : QApplication::allWidgets())
            if ((maestro = qobject_cast<TfFABRORDP *>(w))) break;
    ASSERT_TRUE(maestro) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(maestro->windowTitle(), QStringLiteral("Introducción de Plantillas de Ordenes de Trabajo"));
    EXPECT_EQ(maestro->Table1->FieldByName(QStringLiteral("CodigoPlantilla"))->AsString(), QStringLiteral("T'1"));
    EXPECT_EQ(maestro->Table4->RecordCount(), 1);
    delete maestro;
}
