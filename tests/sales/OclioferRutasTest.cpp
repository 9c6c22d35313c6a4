// The auxiliary route of an offer line in the offer entry: an empty route made by the button,
// a production route imported (another article's too), another auxiliary route copied, the
// route made by the first row added, and the deletion of a route with every row of its
// document in one unit of work.
#include "OclioferRutasCreacionPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Panel.h"

#include <QDir>

namespace {

using RutasAuxiliares = FormularioRutasAuxiliares;

const QString kPreguntaImportar = QStringLiteral("C|¿Desea importar los datos desde una Ruta ya existente?");
const QString kPreguntaOrigen =
    QStringLiteral("C|¿Desea importar los datos desde una Ruta Auxiliar (SI) o desde una Ruta de Producción (NO)?");

TEST_F(RutasAuxiliares, ElBotonCreaUnaRutaVaciaDeLaLineaYNoUnaSegunda)
{
    TfOCLIOFER &f = AbrirEnLinea(5);
    EXPECT_FALSE(f.PanelRutas->isHidden());
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(f.Table11));
    respuestas = {QStringLiteral("NO")};
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, QStringList{kPreguntaImportar});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, CodigoArticulo, CodigoRuta, CantidadLote, Version FROM RUTAAUX")),
              QStringList{QStringLiteral("1234/5|TORNILLO||0|V3")});
    ASSERT_EQ(f.Table11->RecordCount(), 1);
    EXPECT_EQ(f.Table11->FieldByName(QStringLiteral("FechaAprobacion"))->AsDateTime(), Date());
    for (const char *t : {"OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"}) EXPECT_EQ(Cuenta(t, QStringLiteral("1234/5")), 0) << t;
    EXPECT_EQ(f.PageControl3->currentWidget(), f.TabOperaciones);

    dialogos.clear();
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Ya existe una Ruta Auxiliar para la Línea de la Oferta.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RUTAAUX")), QStringLiteral("1"));
    // The other line still has none.
    EXPECT_TRUE(FilasDocumento("RUTAAUX", QStringLiteral("*"), QStringLiteral("1234/6")).isEmpty());
}

// The line being edited is posted first; one that cannot be posted gets no route.
TEST_F(RutasAuxiliares, LaLineaEnEdicionSeGrabaAntesDeCrearLaRuta)
{
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET TipoPrecio = 'Costo' WHERE NumeroOferta = 1234"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    f.Table2->Edit();
    Columna("CodigoMargen");
    f.Table2->FieldByName(QStringLiteral("CodigoMargen"))->SetAsString(QStringLiteral("M9"));
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No existe el Margen")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RUTAAUX")), QStringLiteral("0"));

    f.Table2->FieldByName(QStringLiteral("CodigoMargen"))->SetAsString(QString());
    Columna("Cantidad");
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(3);
    respuestas = {QStringLiteral("NO")};
    dialogos.clear();
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, QStringList{kPreguntaImportar});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LOFERTA WHERE NumeroOferta = 1234 AND Linea = 5")), QStringLiteral("3"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroDocumento FROM RUTAAUX")), QStringLiteral("1234/5"));
}

// Any route may be chosen: another article's route is stored under the line's article with
// the chosen code, and an operation of a known centre takes the centre's hourly rate.
TEST_F(RutasAuxiliares, ImportarLaRutaDeProduccionDeOtroArticulo)
{
    RutaProduccion(QStringLiteral("EJE"), QStringLiteral("R1"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    ElegirEnBusqueda({QStringLiteral("EJE"), QStringLiteral("R1")});
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, (QStringList{kPreguntaImportar, kPreguntaOrigen}));
    EXPECT_EQ(busquedas, QStringList{QStringLiteral("RUTA/0/PorDefecto=TORNILLO")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, CodigoArticulo, CodigoRuta, Descripcion, Version FROM RUTAAUX")),
              QStringList{QStringLiteral("1234/5|TORNILLO|R1|Ruta R1|V1")});
    // C1 42.5 and C2 20 instead of 99 and 7; the supplier of the external one is no centre.
    EXPECT_EQ(FilasDocumento("OPERAUX", QStringLiteral("CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, CodigoProceso, "
                                                       "Descripcion, TiempoPreparacionPrev, TiempoEjecucionPrev, Precio"),
                             QStringLiteral("1234/5"), QStringLiteral("NumeroOperacion")),
              (QStringList{QStringLiteral("TORNILLO|R1|10|Interna|C1|Tornear|0,5|0,25|42,5"),
                           QStringLiteral("TORNILLO|R1|20|Interna|C2|Prensar|0|0,1|20"),
                           QStringLiteral("TORNILLO|R1|30|Externa|7|Cincar|0|0|3,5")}));
    EXPECT_EQ(FilasDocumento("OPALTAUX", QStringLiteral("CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, CodigoProceso, Precio"),
                             QStringLiteral("1234/5")),
              QStringList{QStringLiteral("TORNILLO|R1|20|1|C1|5")});
    // The import leaves no row of continuous entry and no import flag behind.
    EXPECT_FALSE(f.ImportandoRutaAux);
    EXPECT_FALSE(f.importandoOperaciones);
    for (TKRMTable *t : {f.Table11, f.Table12, f.Table13, f.Table14}) EXPECT_EQ(t->State(), TDataSetState::dsBrowse) << t->TableName().toStdString();
    EXPECT_EQ(f.Table11->RecordCount(), 1);
    EXPECT_EQ(f.Table12->RecordCount(), 3);
}

// The components of a production route: their description as the master has it now (none
// for an article that is gone) and the default price of the price type for routes.
TEST_F(RutasAuxiliares, ImportarLosComponentesDeLaRutaDeProduccion)
{
    RutaProduccion(QStringLiteral("TORNILLO"), QStringLiteral(""), true);
    TfOCLIOFER &f = AbrirEnLinea(5);
    ElegirEnBusqueda({QStringLiteral("TORNILLO"), QString()});
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(FilasDocumento("COMPOAUX", QStringLiteral("CodigoRuta, NumeroSecuencia, CodigoComponente, Descripcion, Cantidad, Precio"),
                             QStringLiteral("1234/5"), QStringLiteral("NumeroSecuencia")),
              (QStringList{QStringLiteral("|10|EJE|Eje de 20|2|2"), QStringLiteral("|20|PERDIDO||1|0")}));
}

TEST_F(RutasAuxiliares, UnaImportacionSinDocumentoOSinRutaNoCreaNada)
{
    RutaProduccion(QStringLiteral("EJE"), QStringLiteral("R1"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    struct Caso
    {
        const char *documento;
        QStringList tecleado, elegida, mensajes;
    } casos[] = {
        // The document asked for and left empty.
        {"", {QString()}, {}, {QStringLiteral("P|Introduzca el nuevo Número de Documento: ")}},
        {"1234/99", {}, {}, {QStringLiteral("A|¡No existe el documento asociado!")}},
        {"1234'/5", {}, {}, {QStringLiteral("A|¡No existe el documento asociado!")}},
        // The search cancelled: nothing said.
        {"1234/5", {}, {}, {}},
        {"1234/5", {}, {QStringLiteral("EJE"), QStringLiteral("R9")}, {QStringLiteral("A|¡No existe la Ruta!")}},
        {"1234/5", {}, {QStringLiteral("EJE'"), QStringLiteral("R1")}, {QStringLiteral("A|¡No existe la Ruta!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.documento);
        ElegirEnBusqueda(c.elegida);
        respuestas = c.tecleado;
        dialogos.clear();
        f.ImportarRutaProduccion(QString::fromUtf8(c.documento));
        EXPECT_EQ(dialogos, c.mensajes);
        for (const char *t : {"RUTAAUX", "OPERAUX", "OPALTAUX", "COMPOAUX"})
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), QStringLiteral("0")) << t;
    }
    // Auxiliary routes the same way.
    ElegirEnBusqueda({QStringLiteral("900/1"), QStringLiteral("TORNILLO"), QStringLiteral("A")});
    dialogos.clear();
    f.ImportarRutaAuxiliar(QStringLiteral("1234/5"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la Ruta!")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RUTAAUX")), QStringLiteral("0"));
}

// Another document's auxiliary route copied: its rows under this line's document and article
// with the same route code, the components' descriptions as the master has them now, and
// none of its margin lines.
TEST_F(RutasAuxiliares, CopiarOtraRutaAuxiliarSinSusMargenes)
{
    Oferta(900);
    LineaOferta(900, 1);
    RutaAuxiliar(QStringLiteral("900/1"), QStringLiteral("TORNILLO"), QStringLiteral("A"), {10, 20}, {10, 20}, {20});
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET CodigoComponente = 'PERDIDO', Descripcion = 'Pieza vieja' WHERE NumeroSecuencia = 20"));
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET Descripcion = 'Eje antiguo' WHERE NumeroSecuencia = 10"));
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Descripcion, Expresion, Resultado) VALUES "
                            "('900/1', 1, 'Margen', 'PrecioComponentes*10/100', 4)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    ElegirEnBusqueda({QStringLiteral("900/1"), QStringLiteral("TORNILLO"), QStringLiteral("A")});
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    // Without a margin table on the line nothing more is asked.
    EXPECT_EQ(dialogos, (QStringList{kPreguntaImportar, kPreguntaOrigen}));
    EXPECT_EQ(busquedas, QStringList{QStringLiteral("RUTAAUX/2/PorDefecto=TORNILLO")});
    EXPECT_EQ(FilasDocumento("RUTAAUX", QStringLiteral("CodigoArticulo, CodigoRuta, Descripcion"), QStringLiteral("1234/5")),
              QStringList{QStringLiteral("TORNILLO|A|Ruta")});
    EXPECT_EQ(FilasDocumento("OPERAUX", QStringLiteral("CodigoRuta, NumeroOperacion, CodigoProceso, Precio"), QStringLiteral("1234/5"),
                             QStringLiteral("NumeroOperacion")),
              (QStringList{QStringLiteral("A|10|C1|30"), QStringLiteral("A|20|C1|30")}));
    EXPECT_EQ(FilasDocumento("OPALTAUX", QStringLiteral("NumeroOperacion, Linea, CodigoProceso"), QStringLiteral("1234/5")),
              QStringList{QStringLiteral("20|1|C2")});
    EXPECT_EQ(FilasDocumento("COMPOAUX", QStringLiteral("NumeroSecuencia, CodigoComponente, Descripcion, Importe"), QStringLiteral("1234/5"),
                             QStringLiteral("NumeroSecuencia")),
              (QStringList{QStringLiteral("10|EJE|Eje de 20|2"), QStringLiteral("20|PERDIDO||2")}));
    EXPECT_EQ(Cuenta("MARGNAUX", QStringLiteral("1234/5")), 0);
    // The source keeps everything.
    EXPECT_EQ(Cuenta("COMPOAUX", QStringLiteral("900/1")), 2);
    EXPECT_EQ(Cuenta("MARGNAUX", QStringLiteral("900/1")), 1);
    EXPECT_FALSE(f.ImportandoRutaAux);
    EXPECT_EQ(f.Table11->RecordCount(), 1);
    EXPECT_EQ(f.Table12->RecordCount(), 2);
}

// The margin lines are offered after a copy only to a line with a margin table and a document
// without margin lines.
TEST_F(RutasAuxiliares, TrasCopiarSeOfrecenLosMargenesDeLaTablaDeLaLinea)
{
    Oferta(900);
    LineaOferta(900, 1);
    RutaAuxiliar(QStringLiteral("900/1"), QStringLiteral("TORNILLO"), QString(), {10});
    Ejecutar(QStringLiteral("INSERT INTO MARGEN (CodigoMargen, Descripcion, Tipo) VALUES ('M''1', 'Uno', 'Hoja Ruta Aux.')"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET TipoPrecio = 'Costo', CodigoMargen = 'M''1' WHERE NumeroOferta = 1234"));
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Resultado) VALUES ('1234/6', 1, 3)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    ElegirEnBusqueda({QStringLiteral("900/1"), QStringLiteral("TORNILLO"), QString()});
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO")};
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, (QStringList{kPreguntaImportar, kPreguntaOrigen, QStringLiteral("C|¿Desea actualizar los márgenes de la ruta auxiliar?")}));
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 1);
    EXPECT_EQ(Cuenta("MARGNAUX", QStringLiteral("1234/5")), 0);

    // Line 6's document has margin lines already: nothing asked.
    f.Table2->FindKey({Variant(1234), Variant(6)});
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET CodigoArticulo = 'TORNILLO' WHERE NumeroOferta = 1234 AND Linea = 6"));
    TModuloDatos::RefrescarTabla(f.Table2);
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    dialogos.clear();
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, (QStringList{kPreguntaImportar, kPreguntaOrigen}));
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/6")), 1);
}

// A line without route gets one, with an empty route code, from the first operation added;
// the operation then starts on it.
TEST_F(RutasAuxiliares, LaPrimeraOperacionCreaLaRuta)
{
    TfOCLIOFER &f = AbrirEnLinea(5);
    ASSERT_TRUE(TModuloDatos::EsTablaVacia(f.Table11));
    f.Table12->Append();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, CodigoArticulo, CodigoRuta FROM RUTAAUX")),
              QStringList{QStringLiteral("1234/5|TORNILLO|")});
    EXPECT_EQ(f.Table11->RecordCount(), 1);
    ASSERT_EQ(f.Table12->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Texto(f.Table12, "NumeroDocumento"), QStringLiteral("1234/5"));
    EXPECT_EQ(Texto(f.Table12, "CodigoArticulo"), QStringLiteral("TORNILLO"));
    EXPECT_EQ(Texto(f.Table12, "NumeroOperacion"), QStringLiteral("10"));
    f.Table12->FieldByName(QStringLiteral("CodigoProceso"))->SetAsString(QStringLiteral("C1"));
    f.Table12->Post();
    EXPECT_EQ(FilasDocumento("OPERAUX", QStringLiteral("CodigoRuta, NumeroOperacion, CodigoProceso"), QStringLiteral("1234/5")),
              QStringList{QStringLiteral("|10|C1")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RUTAAUX")), QStringLiteral("1"));
    f.Table12->Cancel();

    // A margin line on the other line makes its route too; the article's code keeps its quote.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('O''RING', 'Junta ''tórica''')"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET CodigoArticulo = 'O''RING' WHERE NumeroOferta = 1234 AND Linea = 6"));
    TModuloDatos::RefrescarTabla(f.Table2);
    ASSERT_TRUE(f.Table2->FindKey({Variant(1234), Variant(6)}));
    f.Table15->Append();
    EXPECT_EQ(FilasDocumento("RUTAAUX", QStringLiteral("CodigoArticulo, CodigoRuta"), QStringLiteral("1234/6")),
              QStringList{QStringLiteral("O'RING|")});
    EXPECT_EQ(Texto(f.Table15, "Linea"), QStringLiteral("1"));
    f.Table15->Cancel();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Deleting a route takes every operation, component, alternative and margin line of its
// document (those of its components' routes too) and leaves the line without cost.
TEST_F(RutasAuxiliares, EliminarLaRutaSeLlevaLasFilasDelDocumentoYDejaElCostoA0)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20}, {10}, {20});
    RutaAuxiliar(QStringLiteral("1234/6"), QStringLiteral("TUERCA"), QString(), {10}, {10}, {10});
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Resultado) VALUES ('1234/5', 1, 3), ('1234/6', 1, 3)"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET PrecioCosto = 12.5 WHERE NumeroOferta = 1234"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // The route of a component made in the same document (after the offer's repair on opening).
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("EJE"), QStringLiteral("C"), {10}, {10});
    ASSERT_EQ(f.Table11->RecordCount(), 1);
    const QString pregunta = QStringLiteral("C|¿Está seguro de querer eliminar la Ruta Auxiliar?");
    respuestas = {QStringLiteral("NO")};
    f.pbEliminar2_RutaAuxiliarClick(f.pbEliminar2_RutaAuxiliar);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 3);

    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.pbEliminar2_RutaAuxiliarClick(f.pbEliminar2_RutaAuxiliar);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    for (const char *t : {"OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"}) EXPECT_EQ(Cuenta(t, QStringLiteral("1234/5")), 0) << t;
    EXPECT_FALSE(FilasDocumento("RUTAAUX", QStringLiteral("CodigoArticulo"), QStringLiteral("1234/5")).contains(QStringLiteral("TORNILLO")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCosto FROM LOFERTA WHERE NumeroOferta = 1234 AND Linea = 5")), QStringLiteral("0"));
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(f.Table11));
    EXPECT_FALSE(TransaccionEnCurso);
    // The other line keeps its route and cost.
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"}) EXPECT_EQ(Cuenta(t, QStringLiteral("1234/6")), 1) << t;
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCosto FROM LOFERTA WHERE NumeroOferta = 1234 AND Linea = 6")), QStringLiteral("12,5"));
}

TEST_F(RutasAuxiliares, UnaEliminacionDeRutaQueFallaLoDejaTodo)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10, 20}, {10}, {20});
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET PrecioCosto = 12.5 WHERE NumeroOferta = 1234"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    // The margin lines cannot be deleted: what went before comes back.
    Ejecutar(QStringLiteral("DROP TABLE MARGNAUX"));
    Ejecutar(QStringLiteral("CREATE TABLE MARGNAUX (Documento VARCHAR(20))"));
    respuestas = {QStringLiteral("SI")};
    f.pbEliminar2_RutaAuxiliarClick(f.pbEliminar2_RutaAuxiliar);
    ASSERT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|¡Se ha producido un error eliminando la oferta Nº: 1234! Motivo: ")))
        << dialogos[1].toStdString();
    EXPECT_EQ(dialogos[2], QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_EQ(Cuenta("RUTAAUX", QStringLiteral("1234/5")), 1);
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("1234/5")), 2);
    EXPECT_EQ(Cuenta("COMPOAUX", QStringLiteral("1234/5")), 1);
    EXPECT_EQ(Cuenta("OPALTAUX", QStringLiteral("1234/5")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCosto FROM LOFERTA WHERE NumeroOferta = 1234 AND Linea = 5")), QStringLiteral("12,5"));
    EXPECT_EQ(f.Table11->RecordCount(), 1);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// Inside a unit of work already open the route's rows go in it with the route: none outlives
// the route, and none goes when that unit of work ends without its changes.
TEST_F(RutasAuxiliares, DentroDeOtraUnidadDeTrabajoLaRutaYSusFilasVanJuntas)
{
    RutaAuxiliar(QStringLiteral("1234/5"), QStringLiteral("TORNILLO"), QString(), {10}, {10}, {10});
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Resultado) VALUES ('1234/5', 1, 3)"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    for (const bool confirmar : {false, true}) {
        SCOPED_TRACE(confirmar);
        ASSERT_TRUE(nucleo->IniciarTransaccion());
        respuestas = {QStringLiteral("SI")};
        f.pbEliminar2_RutaAuxiliarClick(f.pbEliminar2_RutaAuxiliar);
        EXPECT_TRUE(TransaccionEnCurso);
        for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"})
            EXPECT_EQ(Cuenta(t, QStringLiteral("1234/5")), 0) << t;
        if (confirmar) {
            ASSERT_TRUE(nucleo->FinalizarTransaccion());
        } else {
            nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
            for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"})
                EXPECT_EQ(Cuenta(t, QStringLiteral("1234/5")), 1) << t;
            TModuloDatos::RefrescarTabla(f.Table2);
            f.Table2->FindKey({Variant(1234), Variant(5)});
            TModuloDatos::RefrescarTabla(f.Table11);
            ASSERT_EQ(f.Table11->RecordCount(), 1);
        }
    }
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"}) EXPECT_EQ(Cuenta(t, QStringLiteral("1234/5")), 0) << t;
}

// Quotes in the article's code and the route's code reach SQL as literals: the route is
// created, copied and deleted with all its rows.
TEST_F(RutasAuxiliares, ComillasEnArticulosYCodigosDeRuta)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Version) VALUES ('O''RING', 'Junta ''tórica''', 'V''1')"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET CodigoArticulo = 'O''RING' WHERE NumeroOferta = 1234"));
    Oferta(900);
    LineaOferta(900, 1);
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET CodigoArticulo = 'O''RING' WHERE NumeroOferta = 900"));
    RutaAuxiliar(QStringLiteral("900/1"), QStringLiteral("O'RING"), QStringLiteral("R'1"), {10}, {10}, {10});
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET CodigoComponente = 'O''RING' WHERE NumeroDocumento = '900/1'"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    respuestas = {QStringLiteral("NO")};
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(FilasDocumento("RUTAAUX", QStringLiteral("CodigoArticulo, Version"), QStringLiteral("1234/5")),
              QStringList{QStringLiteral("O'RING|V'1")});

    f.Table2->FindKey({Variant(1234), Variant(6)});
    ElegirEnBusqueda({QStringLiteral("900/1"), QStringLiteral("O'RING"), QStringLiteral("R'1")});
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    dialogos.clear();
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    EXPECT_EQ(dialogos, (QStringList{kPreguntaImportar, kPreguntaOrigen}));
    EXPECT_EQ(FilasDocumento("COMPOAUX", QStringLiteral("CodigoArticulo, CodigoRuta, CodigoComponente, Descripcion"), QStringLiteral("1234/6")),
              QStringList{QStringLiteral("O'RING|R'1|O'RING|Junta 'tórica'")});
    ASSERT_EQ(f.Table11->RecordCount(), 1);
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.pbEliminar2_RutaAuxiliarClick(f.pbEliminar2_RutaAuxiliar);
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX"}) EXPECT_EQ(Cuenta(t, QStringLiteral("1234/6")), 0) << t;
    EXPECT_EQ(Cuenta("RUTAAUX", QStringLiteral("1234/5")), 1);
    EXPECT_EQ(Cuenta("OPERAUX", QStringLiteral("900/1")), 1);
}

// The offer entry with a route made from a production route, for the eyes.
TEST_F(RutasAuxiliares, CapturaDeLaOfertaConSuRuta)
{
    RutaProduccion(QStringLiteral("TORNILLO"), QStringLiteral("R1"));
    TfOCLIOFER &f = AbrirEnLinea(5);
    ElegirEnBusqueda({QStringLiteral("TORNILLO"), QStringLiteral("R1")});
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.pbNuevo_CrearRutaAuxiliarClick(f.pbNuevo_CrearRutaAuxiliar);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Table12->RecordCount(), 3);
    EXPECT_EQ(f.EditCodigoRuta->text(), QStringLiteral("R1"));
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
        f.grab().save(QDir(capturas).filePath(QStringLiteral("rutas_creada.png")));
}

} // namespace
