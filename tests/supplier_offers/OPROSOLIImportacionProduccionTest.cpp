// The request entry's import of production needs: work-order units not yet ordered, the
// components and external operations of a manufacturing order, route operations and route
// components, into a new request for the supplier production names or into the one on screen.
#include "OPROSOLIPrueba.h"
#include "ProduccionPrueba.h"

#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Lays production data over the request form's fixture. The helpers write rows straight into the
// tables, and the tests then run the import with answers, searches and list choices prepared
// beforehand.
class ImportacionProduccion : public ConProduccion<FormularioSolicitudes>
{
protected:
    void SetUp() override
    {
        ConProduccion<FormularioSolicitudes>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Order 57 is the open one and 58 the closed one. The tests rely on that difference,
        // because only open orders offer their units.
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (57, 'Abierta')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (58, 'Cerrada')"));
        // The three articles name supplier 7, which becomes the request's supplier when the source
        // is a component of an order.
        for (const char *a : {"TORNILLO", "TUERCA", "ARANDELA"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoProveedor) VALUES ('%1', 'Art %1', 7)")
                         .arg(QString::fromLatin1(a)));
    }

    // Writes one unit in either table. A commercial unit carries an article and an external one an
    // operation, so the name of the third column and its value both depend on the table.
    void Unidad(const char *tabla, int orden, const char *unidad, int proveedor, double cantidad = 4)
    {
        const bool comercial = qstrcmp(tabla, "UDADCOM") == 0;
        // Each arg call fills the lowest placeholders still left, so the order of the chain
        // matters. For UDADCOM, 57, "1" and 7 the row is 57, '1', 'TORNILLO', 'Unidad 1', 4, 7.
        Ejecutar(QStringLiteral("INSERT INTO %1 (NumeroOrden, Unidad, %2, Descripcion, Cantidad, CodigoProveedor, FechaFinal) "
                                "VALUES (%3, '%4', '%5', 'Unidad %4', %6, %7, '2025-03-10')")
                     .arg(QString::fromLatin1(tabla), comercial ? QStringLiteral("CodigoArticulo") : QStringLiteral("CodigoOperacion"))
                     .arg(orden)
                     .arg(QString::fromLatin1(unidad), comercial ? QStringLiteral("TORNILLO") : QStringLiteral("PINTAR"))
                     .arg(cantidad)
                     .arg(proveedor));
    }
    void LineaPedido(int linea, const QString &destino)
    {
        // A null QString is written as SQL NULL without quotes. An empty string that is not null
        // would become '' instead, which is a different case for the query under test.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Destino) VALUES (1, %1, %2)")
                     .arg(linea)
                     .arg(destino.isNull() ? QStringLiteral("NULL") : u'\'' + destino + u'\''));
    }
    // The product and the route are fixed, and Componente repeats the product MESA so that its
    // rows belong to this order. The quantity is the factor applied to the components.
    void OrdenFabricacion(int numero, double cantidad, const char *situacion = "Abierta")
    {
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, CodigoRuta, Cantidad, Situacion) "
                                "VALUES (%1, 'MESA', 'R1', %2, '%3')")
                     .arg(numero)
                     .arg(cantidad)
                     .arg(QString::fromLatin1(situacion)));
    }
    // The quantity is for one unit of the product; the import multiplies it by the order's.
    void Componente(int orden, int secuencia, const char *componente, double cantidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, Descripcion, "
                                "Cantidad) VALUES (%1, 'MESA', %2, '%3', 'Comp %3', %4)")
                     .arg(orden)
                     .arg(secuencia)
                     .arg(QString::fromLatin1(componente))
                     .arg(cantidad));
    }
    // Unlike a component's, this quantity is already the order's total. The process is a text that
    // holds the supplier's number, as "8" does.
    void OperacionOrden(int orden, int secuencia, const char *tipo, const char *proceso, double cantidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoOperacion, NumeroOperacion, Descripcion, "
                                "Cantidad, TipoOperacion, CodigoProceso) VALUES (%1, %2, 'PINTAR', 10, 'Pintado', %3, '%4', '%5')")
                     .arg(orden)
                     .arg(secuencia)
                     .arg(cantidad)
                     .arg(QString::fromLatin1(tipo), QString::fromLatin1(proceso)));
    }
    // The request lines, "article|destination|quantity" in line order.
    QStringList Lineas(int solicitud)
    {
        // A quantity with decimals comes out with a comma, as in 12,5, and a whole one without
        // decimals.
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, Destino, Cantidad FROM LSOLICTD WHERE NumeroSolicitud = %1 "
                                                      "ORDER BY Linea")
                                           .arg(solicitud));
    }
    QString Contar(const char *tabla) { return Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))); }
};

// The answers that choose each source, before the import's own questions.
const QStringList kUCSolicitud{QStringLiteral("SI"), QStringLiteral("SI")};
// The first answer chooses between units (SI) and orders or routes (NO). With units, the second
// chooses commercial (SI) or external (NO).
const QStringList kUESolicitud{QStringLiteral("SI"), QStringLiteral("NO")};
// After a first NO, the second answer chooses a route (SI) or a manufacturing order (NO), and the
// third components (SI) or operations (NO). That makes three answers where the units need two.
const QStringList kOFC{QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("SI")};
const QStringList kOFE{QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO")};
const QStringList kOFRE{QStringLiteral("NO"), QStringLiteral("SI"), QStringLiteral("NO")};
const QStringList kOFRC{QStringLiteral("NO"), QStringLiteral("SI"), QStringLiteral("SI")};

// In SQL a NOT IN over a list that holds a NULL is never true, so a single order line without
// Destino could hide the units that are still to be ordered. The cases run with and without such a
// line.
TEST_F(ImportacionProduccion, LosQueNoEstanPedidosSeOfrecenAunqueOtraLineaDePedidoNoTengaDestino)
{
    struct Caso
    {
        const char *tabla, *prefijo;
        QStringList modo;
        bool destinoVacio;
    };
    for (const Caso &c : {Caso{"UDADCOM", "UC", kUCSolicitud, false}, Caso{"UDADCOM", "UC", kUCSolicitud, true}, Caso{"UDADEXT", "UE", kUESolicitud, true}}) {
        SCOPED_TRACE(std::string(c.prefijo) + (c.destinoVacio ? " con destino vacío" : ""));
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
        Ejecutar(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.tabla)));
        // Units are codes of text: "U3" is ordered, "010" keeps its zero.
        for (const char *u : {"1", "U3", "010"}) Unidad(c.tabla, 57, u, 7);
        // The same unit code in another work order, which must not show up in the list for 57.
        Unidad(c.tabla, 59, "U3", 7);
        LineaPedido(1, QString::fromLatin1(c.prefijo) + QStringLiteral(":57/U3"));
        // A destination with another prefix, which takes no unit off the list.
        LineaPedido(2, QStringLiteral("PP:4/1"));
        if (c.destinoVacio) LineaPedido(3, QString());
        TfOPROSOLI &f = Abrir();
        listas.clear();
        // No row is chosen, so the list is shown and the import ends without a request.
        filasLista.clear();
        // After the source come SI for a new request and the number of the work order.
        respuestas = c.modo + QStringList{QStringLiteral("SI"), QStringLiteral("57")};
        f.pbImportar2_ProduccionClick(nullptr);
        ASSERT_EQ(listas.size(), 1);
        QStringList unidades;
        // Keeps the first two columns, order and unit. Of the units of 57, U3 drops out because
        // the order line UC:57/U3 names it.
        for (const QString &fila : FilasLista()) unidades << fila.section(u'|', 0, 1);
        // Sorting makes the comparison independent of the list's own order. As text, "57|010"
        // comes before "57|1".
        unidades.sort();
        EXPECT_EQ(unidades, QStringList({"57|010", "57|1"}));
        EXPECT_EQ(Contar("SOLICTD"), QStringLiteral("0"));
        // Frees the form before the next pass changes the tables and opens another.
        delete forma.data();
    }
}

TEST_F(ImportacionProduccion, LaListaDeUnidadesLlevaSuTituloYSusColumnas)
{
    Unidad("UDADEXT", 57, "1", 7);
    TfOPROSOLI &f = Abrir();
    filasLista.clear();
    // The spaces round the number are typed on purpose: the order is still taken as 57 and the
    // list opens.
    respuestas = kUESolicitud + QStringList{QStringLiteral("SI"), QStringLiteral(" 57 ")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(ParametroLista(QStringLiteral("Titulo")), QStringLiteral("Selección de Unidades Externas"));
    EXPECT_EQ(ParametroLista(QStringLiteral("Formato")), QStringLiteral("0,0,550,300"));
    EXPECT_EQ(ParametroLista(QStringLiteral("Modo")), QStringLiteral("Consulta"));
    EXPECT_EQ(ParametroLista(QStringLiteral("NumeroCampos")), QStringLiteral("6"));
    // One entry for each of the six fields counted above, as name, type, size and mode, closed by
    // a semicolon. External units show CodigoOperacion.
    EXPECT_EQ(ParametroLista(QStringLiteral("DefinicionCampos")),
              QStringLiteral("NumeroOrden,ftInteger,0,ReadOnly;Unidad,ftString,20,ReadOnly;CodigoOperacion,ftString,12,ReadOnly;"
                             "Descripcion,ftString,40,ReadOnly;Cantidad,ftFloat,0,ReadOnly;CodigoProveedor,ftInteger,0,ReadOnly;"));
    // The list has no row chosen, so no further question follows the prompt for the order.
    EXPECT_EQ(dialogos, QStringList({"C|¿Desea importar datos desde Fabricación?",
                                     "C|¿Desea importar datos desde Unidades Comerciales?",
                                     "C|¿ Desea crear una nueva solicitud ?", "P|Introduzca la Orden de Trabajo:"}));
}

TEST_F(ImportacionProduccion, UnaOrdenDeTrabajoQueNoEstaAbiertaNoOfreceNada)
{
    Unidad("UDADCOM", 58, "1", 7);
    TfOPROSOLI &f = Abrir();
    respuestas = kUCSolicitud + QStringList{QStringLiteral("SI"), QStringLiteral("58")};
    f.pbImportar2_ProduccionClick(nullptr);
    // The list does open for a closed order, but without rows; the order is not refused with a
    // message.
    ASSERT_EQ(listas.size(), 1);
    EXPECT_TRUE(FilasLista().isEmpty());
    EXPECT_EQ(Contar("SOLICTD"), QStringLiteral("0"));
}

TEST_F(ImportacionProduccion, UnaOrdenTecleadaQueNoEsUnNumeroNoListaNiCreaNada)
{
    // Order 12 exists, open and with rows, for both sources. If only the leading digits of "12 OR
    // 1=1" were read, a list would open and the test would fail.
    Unidad("UDADCOM", 12, "1", 7);
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (12, 'Abierta')"));
    OrdenFabricacion(12, 1);
    Componente(12, 1, "TORNILLO", 1);
    for (const QStringList &modo : {kUCSolicitud, kOFC})
        for (const char *tecleado : {"12 OR 1=1", "12; DELETE FROM SOLICTD", "'12'", ""}) {
            SCOPED_TRACE(modo.join(u'/').toStdString() + " " + tecleado);
            TfOPROSOLI &f = Abrir();
            listas.clear();
            respuestas = modo + QStringList{QStringLiteral("SI"), QString::fromUtf8(tecleado)};
            f.pbImportar2_ProduccionClick(nullptr);
            EXPECT_TRUE(listas.isEmpty());
            // The source questions, the one about a new request and the prompt for the order: 4
            // dialogs for units and 5 for components. A rejected number brings no message of its
            // own.
            EXPECT_EQ(dialogos.size(), modo.size() + 2) << dialogos.join(u'\n').toStdString();
            EXPECT_EQ(Contar("SOLICTD"), QStringLiteral("0"));
            EXPECT_FALSE(f.EsImportacionOperaciones);
            delete forma.data();
        }
}

TEST_F(ImportacionProduccion, UnaUnidadComercialCreaLaSolicitudDeSuProveedorConLosDatosDeLaUnidad)
{
    // Gives the new request its number, 41 + 1 = 42, and a different supplier, so that a 7 in the
    // new one can only come from the unit.
    Solicitud(41, QStringLiteral("Terminada"), 8);
    Unidad("UDADCOM", 57, "1", 7, 4);
    TfOPROSOLI &f = Abrir();
    respuestas = kUCSolicitud + QStringList{QStringLiteral("SI"), QStringLiteral("57")};
    f.pbImportar2_ProduccionClick(nullptr);
    // Two source questions, the new request and the order. Supplier 7 exists, so nothing more is
    // asked.
    EXPECT_EQ(dialogos.size(), 4) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM SOLICTD WHERE NumeroSolicitud = 42")), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM SOLICTD WHERE NumeroSolicitud = 42")), QStringLiteral("Tornillos O'Neil"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD WHERE NumeroSolicitud = 42")), QStringLiteral("Pendiente"));
    // The line takes the unit's article, quantity and end date, and keeps the unit in Destino.
    EXPECT_EQ(Lineas(42), QStringList{QStringLiteral("TORNILLO|UC:57/1|4")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM LSOLICTD WHERE NumeroSolicitud = 42")), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT FechaEntrega FROM LSOLICTD")), Valor(QStringLiteral("SELECT FechaFinal FROM UDADCOM")));
    // Two empty dates would also pass the comparison above, so the date must be there.
    EXPECT_FALSE(Valor(QStringLiteral("SELECT FechaEntrega FROM LSOLICTD")).isEmpty());
    EXPECT_FALSE(f.EsImportacionOperaciones);
    // The line was posted and no further one was begun, so the form is not left inserting.
    EXPECT_NE(f.Table2->State(), TDataSetState::dsInsert);
}

// The supplier of the unit is 99, which has no record. A request comes out only when the user
// agrees to choose another, the search returns one, and that one exists.
TEST_F(ImportacionProduccion, UnProveedorDeLaUnidadQueNoExistePreguntaPorOtro)
{
    struct Caso
    {
        const char *nombre;
        QStringList respuestas;
        // What the search window will return. A null Variant stands for a search closed without a
        // choice, and an empty list means that no search is expected.
        QList<Variant> busquedas;
        QString proveedor; // empty: no request
    };
    const QList<Caso> casos{{"NO no importa nada", {QStringLiteral("NO")}, {}, QString()},
                            {"SI y otro proveedor", {QStringLiteral("SI")}, {Claves({QStringLiteral("8")})}, QStringLiteral("8")},
                            {"SI y búsqueda abandonada", {QStringLiteral("SI")}, {Variant::null()}, QString()},
                            {"SI y proveedor que no existe", {QStringLiteral("SI")}, {Claves({QStringLiteral("77")})}, QString()}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecutar(QStringLiteral("DELETE FROM UDADCOM"));
        // With the requests emptied on each pass the numbering starts again, so the lines are
        // looked up under request 1.
        Ejecutar(QStringLiteral("DELETE FROM SOLICTD"));
        Ejecutar(QStringLiteral("DELETE FROM LSOLICTD"));
        Unidad("UDADCOM", 57, "1", 99);
        TfOPROSOLI &f = Abrir();
        busquedas = c.busquedas;
        buscadas.clear();
        respuestas = kUCSolicitud + QStringList{QStringLiteral("SI"), QStringLiteral("57")} + c.respuestas;
        f.pbImportar2_ProduccionClick(nullptr);
        // This is the fifth dialog, after the four of a normal import. value() gives an empty
        // string when it is missing, so the comparison fails without reading past the end.
        EXPECT_EQ(dialogos.value(4), QStringLiteral("C|¡No existe el proveedor 99 asociado!. ¿Desea asignar uno nuevo?"));
        // Answering NO must not open the search at all.
        EXPECT_EQ(buscadas, c.busquedas.isEmpty() ? QStringList() : QStringList{QStringLiteral("PROVEEDR")});
        if (c.proveedor.isEmpty()) {
            EXPECT_EQ(Contar("SOLICTD"), QStringLiteral("0"));
            EXPECT_EQ(Contar("LSOLICTD"), QStringLiteral("0"));
        } else {
            EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM SOLICTD")), c.proveedor);
            EXPECT_EQ(Lineas(1), QStringList{QStringLiteral("TORNILLO|UC:57/1|4")});
        }
        delete forma.data();
    }
}

// The unit names supplier 7 and the request on screen 8. Adding to an existing request keeps 8 in
// the header and gives it to the line as well.
TEST_F(ImportacionProduccion, LasLineasAnadidasALaSolicitudMostradaConservanSuProveedor)
{
    Solicitud(3, QStringLiteral("Pendiente"), 8);
    Unidad("UDADCOM", 57, "1", 7);
    TfOPROSOLI &f = Abrir();
    respuestas = kUCSolicitud + QStringList{QStringLiteral("NO"), QStringLiteral("57")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.size(), 4) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar("SOLICTD"), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM SOLICTD")), QStringLiteral("8"));
    EXPECT_EQ(Lineas(3), QStringList{QStringLiteral("TORNILLO|UC:57/1|4")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM LSOLICTD")), QStringLiteral("8"));

    // A request whose supplier is gone takes no lines.
    Ejecutar(QStringLiteral("UPDATE SOLICTD SET CodigoProveedor = 99"));
    Ejecutar(QStringLiteral("DELETE FROM LSOLICTD"));
    // The header was changed by SQL behind the open form, so the form is opened again to read
    // supplier 99.
    delete forma.data();
    TfOPROSOLI &g = Abrir();
    respuestas = kUCSolicitud + QStringList{QStringLiteral("NO"), QStringLiteral("57")};
    g.pbImportar2_ProduccionClick(nullptr);
    // Here the supplier is the request's own, so there is a notice and no offer to choose another,
    // as a new request would make.
    EXPECT_EQ(dialogos.value(4), QStringLiteral("A|¡No existe el proveedor!"));
    EXPECT_EQ(Contar("LSOLICTD"), QStringLiteral("0"));
}

TEST_F(ImportacionProduccion, LosComponentesDeLaOrdenMultiplicanSuCantidadPorLaDeLaOrden)
{
    OrdenFabricacion(120, 10);
    Componente(120, 1, "TORNILLO", 2);
    Componente(120, 2, "TUERCA", 0.5);
    Componente(120, 3, "ARANDELA", 1);
    TfOPROSOLI &f = Abrir();
    // The positions of the rows to choose in the list, counted from 0.
    filasLista = {0, 1, 2};
    respuestas = kOFC + QStringList{QStringLiteral("SI"), QStringLiteral("120")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.value(4), QStringLiteral("P|Introduzca la Orden de Fabricación:"));
    EXPECT_EQ(ParametroLista(QStringLiteral("Titulo")), QStringLiteral("Selección de Componentes"));
    EXPECT_EQ(ParametroLista(QStringLiteral("Opciones")), QStringLiteral("Multiseleccion"));
    EXPECT_EQ(ParametroLista(QStringLiteral("NumeroCampos")), QStringLiteral("7"));
    // The supplier is the first component's.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM SOLICTD")), QStringLiteral("7"));
    // Component quantity times the order's 10: 2 gives 20, 0.5 gives 5 and 1 gives 10. Destino
    // keeps the order and the sequence of the component.
    EXPECT_EQ(Lineas(1), QStringList({"TORNILLO|OF:120/1|20", "TUERCA|OF:120/2|5", "ARANDELA|OF:120/3|10"}));
}

TEST_F(ImportacionProduccion, UnaOrdenDeFabricacionQueNoEstaAbiertaOSusOperacionesInternasNoSeOfrecen)
{
    OrdenFabricacion(120, 10);
    OrdenFabricacion(121, 10, "Cerrada");
    // Of these three operations only the first qualifies. The second is internal, and the third is
    // external but its order is closed.
    OperacionOrden(120, 4, "Externa", "8", 10);
    OperacionOrden(120, 5, "Interna", "8", 10);
    OperacionOrden(121, 1, "Externa", "8", 10);
    for (const char *orden : {"120", "121"}) {
        SCOPED_TRACE(orden);
        TfOPROSOLI &f = Abrir();
        // Nothing is chosen, so the passes only look at what the list offers.
        filasLista.clear();
        respuestas = kOFE + QStringList{QStringLiteral("SI"), QString::fromLatin1(orden)};
        f.pbImportar2_ProduccionClick(nullptr);
        QStringList secuencias;
        for (const QString &fila : FilasLista()) secuencias << fila.section(u'|', 0, 1);
        EXPECT_EQ(secuencias, qstrcmp(orden, "120") == 0 ? QStringList{QStringLiteral("120|4")} : QStringList());
        EXPECT_EQ(ParametroLista(QStringLiteral("Titulo")), QStringLiteral("Selección de Operaciones Externas"));
        delete forma.data();
    }
}

TEST_F(ImportacionProduccion, UnaOperacionExternaDeLaOrdenEsUnaLineaConSuReferenciaYSuCantidad)
{
    OrdenFabricacion(120, 10);
    OperacionOrden(120, 4, "Externa", "8", 12.5);
    TfOPROSOLI &f = Abrir();
    respuestas = kOFE + QStringList{QStringLiteral("SI"), QStringLiteral("120")};
    f.pbImportar2_ProduccionClick(nullptr);
    // Three source questions, the new request and the order, with nothing asked about an article.
    EXPECT_EQ(dialogos.size(), 5) << dialogos.join(u'\n').toStdString();
    // The supplier is the operation's process.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM SOLICTD")), QStringLiteral("8"));
    // An operation has no article, so its reference OF:120/4 fills CodigoArticulo as well as
    // Destino. The quantity stays at 12.5 and is not multiplied by the order's 10.
    EXPECT_EQ(Lineas(1), QStringList{QStringLiteral("OF:120/4|OF:120/4|12,5")});
}

TEST_F(ImportacionProduccion, LasRutasDanLineasDeOperacionYDeComponenteConComillasEnSusCodigos)
{
    // The company does not add the extended description of what it buys.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET IncorporarDAmpliadaCompra = 'NO'"));
    // The row was changed by SQL, so the table already open must be read again for the form to see
    // the NO.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    // A doubled quote inside an SQL text stores a single one, so the article is O'NEIL and the
    // route R'1. The import must quote them again in its own queries.
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, "
                            "Descripcion) VALUES ('O''NEIL', 'R''1', 10, '7', 'Externa', 'Pintar ''al'' horno')"));
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad) "
                            "VALUES ('O''NEIL', 'R''1', 3, 'TUERCA''S', 2)"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoProveedor) VALUES ('TUERCA''S', 'Tuerca de O''Neil', 8)"));

    TfOPROSOLI &f = Abrir();
    // The key that the search returns: article, route and operation number. It takes the place of
    // the prompt for an order, so one answer is enough after the source.
    busquedas = {Claves({QStringLiteral("O'NEIL"), QStringLiteral("R'1"), QStringLiteral("10")})};
    respuestas = kOFRE + QStringList{QStringLiteral("SI")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(buscadas, QStringList{QStringLiteral("OPERCION|TipoOperacion = 'Externa'")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM SOLICTD WHERE NumeroSolicitud = 1")), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino FROM LSOLICTD WHERE NumeroSolicitud = 1")), QStringLiteral("RU:O'NEIL/R'1/10"));
    // A route operation leaves the article empty, unlike an operation of an order, which repeats
    // its reference there. COALESCE makes NULL and an empty text read alike.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(CodigoArticulo, '') FROM LSOLICTD WHERE NumeroSolicitud = 1")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LSOLICTD WHERE NumeroSolicitud = 1")),
              QStringLiteral("Pintar 'al' horno"));
    delete forma.data();

    TfOPROSOLI &g = Abrir();
    // The searches pile up from the first form, so they are cleared before the second is checked.
    buscadas.clear();
    busquedas = {Claves({QStringLiteral("O'NEIL"), QStringLiteral("R'1"), QStringLiteral("3")})};
    respuestas = kOFRC + QStringList{QStringLiteral("SI")};
    g.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(buscadas, QStringList{QStringLiteral("COMPONEN")});
    // Supplier 8 comes from the component's article; the operation above took 7 from its process.
    // The first request is still there, so this one is number 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM SOLICTD WHERE NumeroSolicitud = 2")), QStringLiteral("8"));
    // The quantity stays at 0 although the route's component has 2: a route has no order quantity
    // to multiply it by.
    EXPECT_EQ(Lineas(2), QStringList{QStringLiteral("TUERCA'S|RU:O'NEIL/R'1/3|0")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LSOLICTD WHERE NumeroSolicitud = 2")), QStringLiteral("Tuerca de O'Neil"));
}

TEST_F(ImportacionProduccion, UnaBusquedaAbandonadaNoCreaNada)
{
    for (const QStringList &modo : {kOFRE, kOFRC}) {
        SCOPED_TRACE(modo.join(u'/').toStdString());
        TfOPROSOLI &f = Abrir();
        busquedas = {Variant::null()};
        respuestas = modo + QStringList{QStringLiteral("SI")};
        f.pbImportar2_ProduccionClick(nullptr);
        EXPECT_EQ(Contar("SOLICTD"), QStringLiteral("0"));
        delete forma.data();
    }
}

// FANTASMA has no article record. The line before it stays saved, and ARANDELA, which comes after
// it and is valid, is not imported.
TEST_F(ImportacionProduccion, UnaLineaRechazadaDetieneLaImportacionYLasAnterioresQuedanGrabadas)
{
    OrdenFabricacion(120, 10);
    Componente(120, 1, "TORNILLO", 2);
    Componente(120, 2, "FANTASMA", 1);
    Componente(120, 3, "ARANDELA", 1);
    TfOPROSOLI &f = Abrir();
    filasLista = {0, 1, 2};
    // The missing article is not created.
    respuestas = kOFC + QStringList{QStringLiteral("SI"), QStringLiteral("120"), QStringLiteral("NO")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|No existe el Artículo. ¿Desea crearlo ahora?"));
    EXPECT_EQ(Lineas(1), QStringList{QStringLiteral("TORNILLO|OF:120/1|20")});
    // The refused line waits in insert for the buyer.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea(f, "CodigoArticulo"), QStringLiteral("FANTASMA"));
    // The flag is cleared even when the import stops halfway, so the buyer goes on with the
    // waiting line as an ordinary edit.
    EXPECT_FALSE(f.EsImportacionOperaciones);
}

// The unit disappears between being listed and being turned into a line, so the import has to look
// it up again and not rely on the list.
TEST_F(ImportacionProduccion, UnaUnidadBorradaEntreTantoRechazaSuLineaEnLaSolicitudMostrada)
{
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Pendiente"), 2);
    Unidad("UDADEXT", 57, "1", 7);
    TfOPROSOLI &f = Abrir();
    respuestas = kUESolicitud + QStringList{QStringLiteral("NO"), QStringLiteral("57")};
    // Replaces the fixture's answer to the list: it deletes the units first and then returns the
    // first row offered, which by now names a unit that is gone.
    DialogosNucleo().mantenimientoLista = [this](TfGENEINIC &, const QString &, const QString &datos) {
        Ejecutar(QStringLiteral("DELETE FROM UDADEXT"));
        return generuti::LeerLineas(datos).value(0);
    };
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡No existe la Unidad Externa!"));
    // Only the line that was there before the import; the refused one has not been saved.
    EXPECT_EQ(Contar("LSOLICTD"), QStringLiteral("1"));
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
}

TEST_F(ImportacionProduccion, ConSeriesLaNuevaSolicitudTomaElNumeroDeLaSerieAntesDeElegir)
{
    SeriesSolicitudes("SI");
    // The series also carries a payment method, 9, which the new request must take over together
    // with the number.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (5, 6, 9)"));
    Unidad("UDADCOM", 57, "1", 7);
    struct Caso
    {
        const char *serie;
        bool existe;
    };
    for (const Caso &c : {Caso{"9", false}, Caso{"5 OR 1=1", false}, Caso{"5", true}}) {
        SCOPED_TRACE(c.serie);
        TfOPROSOLI &f = Abrir();
        listas.clear();
        // The series is asked for between the new request and the work order. When it does not
        // exist, the import ends there and the 57 is left unused.
        respuestas = kUCSolicitud + QStringList{QStringLiteral("SI"), QString::fromLatin1(c.serie), QStringLiteral("57")};
        f.pbImportar2_ProduccionClick(nullptr);
        EXPECT_EQ(dialogos.value(3), QStringLiteral("P|Introduzca la Serie por Defecto:"));
        if (!c.existe) {
            // "5 OR 1=1" is refused like the unknown 9, although series 5 exists: the text is not
            // cut down to its leading digit.
            EXPECT_EQ(dialogos.value(4), QStringLiteral("A|¡ No existe la Serie !"));
            EXPECT_TRUE(listas.isEmpty());
            EXPECT_EQ(Contar("SOLICTD"), QStringLiteral("0"));
        } else {
            // Series 5 with six digits and no earlier requests gives 500001, the 5 and a counter
            // of 00001.
            EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroSolicitud FROM SOLICTD")), QStringLiteral("500001"));
            EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoFPago FROM SOLICTD")), QStringLiteral("9"));
        }
        delete forma.data();
    }
}

TEST_F(ImportacionProduccion, FiltrosOUnaLineaEnEdicionParanLaImportacion)
{
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Pendiente"), 2);
    TfOPROSOLI &f = Abrir();
    f.Table2->Edit();
    respuestas = kUCSolicitud;
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡Debe grabar o cancelar la edición previamente!"));
    EXPECT_TRUE(listas.isEmpty());
    // Ends the edit, so that the filter alone can be what stops the second import.
    f.Table2->Cancel();

    dialogos.clear();
    f.Table1->SetFiltroUsuario(QStringLiteral("(NumeroSolicitud = 3)"));
    f.Table1->SetFiltered(true);
    f.pbImportar2_ProduccionClick(nullptr);
    // The notice is the only dialog, so the filter is checked before the first question about the
    // source.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe eliminar los filtros antes de realizar este proceso!")});
}

TEST_F(ImportacionProduccion, ElBotonDeLaBarraImporta)
{
    TfOPROSOLI &f = Abrir();
    EXPECT_TRUE(f.pbImportar2_Produccion->isEnabled());
    EXPECT_EQ(f.pbImportar2_Produccion->toolTip(), QStringLiteral("Importar datos desde O.F."));
    // "x" is not a number, so the import ends at the prompt; the test needs only to see that it
    // began.
    respuestas = kUCSolicitud + QStringList{QStringLiteral("SI"), QStringLiteral("x")};
    // Goes through the button itself, while the other tests call the handler directly, so this one
    // also covers the connection between the two.
    f.pbImportar2_Produccion->click();
    EXPECT_EQ(dialogos.value(0), QStringLiteral("C|¿Desea importar datos desde Fabricación?"));
}

} // namespace
