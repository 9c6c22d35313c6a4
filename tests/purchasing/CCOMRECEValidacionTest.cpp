// The field checks of the goods-receipt entry: the header's date, supplier, accounting
// destinations and the question before a change that re-posts the lines; the line's warehouse,
// location, article (a supplier's own code, order operations and work-order units), the
// article in the warehouse, destinations and the quality routing. Quotes and letters typed
// where numbers go reach no statement as SQL.
#include "RecepcionesPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

namespace {

class ValidacionRecepciones : public Recepciones
{
protected:
    void SetUp() override
    {
        Recepciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable provarti;
        provarti.SetTableName(QStringLiteral("PROVARTI"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&provarti));
    }

    // Receipt 3 of supplier 7 with line 1 of `articulo`, the line being edited. The line's own
    // events (its guards and completion as typed) are left out: these are the checks alone.
    TfCCOMRECE &AbrirLinea(const char *articulo = "TORNILLO")
    {
        Registro(3);
        LineaRegistro(3, 1, articulo, 10, 4.5);
        TfCCOMRECE &f = Abrir();
        f.Table2->BeforeEdit = nullptr;
        for (const char *c : {"CodigoArticulo", "Cantidad", "Precio", "Dto1", "Dto2", "Dto3"})
            f.Table2->FieldByName(QString::fromLatin1(c))->OnChange = nullptr;
        f.Table2->Edit();
        return f;
    }
    // The checks of one line field (none: all), from the grid. A line that passes goes on to
    // its completion: reaching it counts as passing while the completion is not available.
    bool Validar(TfCCOMRECE &f, const char *campo = nullptr)
    {
        try {
            return f.ValidarDatosEntrada(f.DBGrid1, campo ? f.Table2->FieldByName(QString::fromLatin1(campo)) : nullptr);
        } catch (const ENoDisponible &e) {
            if (e.Operacion() == QLatin1String("TfCCOMRECE.CompletarLineaEntrada")) return true;
            throw;
        }
    }
    static void Poner(TfCCOMRECE &f, const char *campo, const QString &valor)
    {
        f.Table2->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    }
    static QString Linea(TfCCOMRECE &f, const char *campo) { return f.Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }
};

TEST_F(ValidacionRecepciones, LaFechaDesde1990)
{
    TfCCOMRECE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(EncodeDate(1989, 12, 31));
    dialogos.clear();
    EXPECT_FALSE(f.ValidarDatosEntrada(f.EditFecha, nullptr));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡La Fecha no es válida!")});
    dialogos.clear();
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(EncodeDate(1990, 1, 1));
    EXPECT_TRUE(f.ValidarDatosEntrada(f.EditFecha, nullptr));
    EXPECT_TRUE(dialogos.isEmpty());
    // The supplier is checked only before the post of a new header.
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(0);
    EXPECT_TRUE(f.ValidarDatosEntrada(f.EditFecha, nullptr));
    EXPECT_FALSE(f.ValidarDatosEntrada(nullptr, nullptr));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe asignar el Código del Proveedor!")});
    // While the purchase-order import runs nothing is examined.
    dialogos.clear();
    f.EsImportacionPedidos = true;
    EXPECT_TRUE(f.ValidarDatosEntrada(nullptr, nullptr));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(ValidacionRecepciones, ElDestinoContableQueNoExistePregunta)
{
    Ejecutar(QStringLiteral("UPDATE PARACONT SET SolicitarDestinoApunte = 'SI', NombreTablaDestino = 'NALMACEN'"));
    TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
    Registro(3);
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("DestinoContable"))->SetAsString(QStringLiteral("A1"));
    EXPECT_TRUE(f.ValidarDatosEntrada(f.EditDestino, nullptr));
    EXPECT_TRUE(dialogos.isEmpty());
    f.Table1->FieldByName(QStringLiteral("DestinoContable"))->SetAsString(QStringLiteral("O'X"));
    EXPECT_FALSE(f.ValidarDatosEntrada(f.EditDestino, nullptr));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "El Destino no está definido en su tabla correspondiente (NALMACEN). ¿Desea continuar?")});
    respuestas = {QStringLiteral("SI")};
    EXPECT_TRUE(f.ValidarDatosEntrada(f.EditDestino, nullptr));
    // The second destination is not asked for.
    f.Table1->FieldByName(QStringLiteral("DestinoContable2"))->SetAsString(QStringLiteral("ZZ"));
    dialogos.clear();
    EXPECT_TRUE(f.ValidarDatosEntrada(f.EditDestino2, nullptr));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(ValidacionRecepciones, UnCambioDeFechaPreguntaSoloEnEdicion)
{
    Registro(3);
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    EXPECT_TRUE(f.ValidarDatosEntrada(f.EditFecha, nullptr));
    EXPECT_TRUE(dialogos.isEmpty());
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(EncodeDate(2026, 3, 11));
    EXPECT_FALSE(f.ValidarDatosEntrada(f.EditFecha, nullptr));
    respuestas = {QStringLiteral("SI")};
    EXPECT_TRUE(f.ValidarDatosEntrada(f.EditFecha, nullptr));
    EXPECT_EQ(Textos().value(0),
              QStringLiteral("¡El cambio que ha realizado regrabará las líneas del registro!. ¿Está seguro de querer continuar?."));
}

TEST_F(ValidacionRecepciones, AlmacenYUbicacionDebenExistir)
{
    TfCCOMRECE &f = AbrirLinea();
    Poner(f, "CodigoAlmacenEntrada", QStringLiteral("X'1"));
    Poner(f, "Ubicacion", QStringLiteral("U' OR '1'='1"));
    EXPECT_FALSE(Validar(f, "CodigoAlmacenEntrada"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No existe el Almacén")});
    dialogos.clear();
    EXPECT_FALSE(Validar(f, "Ubicacion"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe la Ubicacion!")});
    // Every check of the line warns, one after another.
    dialogos.clear();
    EXPECT_FALSE(Validar(f));
    EXPECT_EQ(Textos(), QStringList({QStringLiteral("No existe el Almacén"), QStringLiteral("¡No existe la Ubicacion!")}));
    Ejecutar(QStringLiteral("INSERT INTO UBICCION (Ubicacion) VALUES ('U'' OR ''1''=''1')"));
    Poner(f, "CodigoAlmacenEntrada", QStringLiteral("A1"));
    dialogos.clear();
    EXPECT_TRUE(Validar(f));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM NALMACEN")), QStringLiteral("2"));
}

TEST_F(ValidacionRecepciones, ElCodigoDelProveedorSeHaceArticuloYMuestraSuAviso)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TORNILLO', 'T-8''X')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TextoAviso = 'Aviso de Recepción:\r\nRevisar la rosca' WHERE Codigo = 'TORNILLO'"));
    TfCCOMRECE &f = AbrirLinea("TUERCA");
    Poner(f, "CodigoArticulo", QStringLiteral("T-8'X"));
    EXPECT_TRUE(Validar(f, "CodigoArticulo"));
    EXPECT_EQ(Linea(f, "CodigoArticulo"), QStringLiteral("TORNILLO"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Aviso de Recepción|Revisar la rosca")});
    // An approvable article the supplier is not approved for is only warned about.
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET AlertaAvisosHomologacion = 'SI'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Homologable = 'SI' WHERE Codigo = 'TORNILLO'"));
    TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    dialogos.clear();
    EXPECT_TRUE(Validar(f, "CodigoArticulo"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Artículo No Homologado!")});
    Ejecutar(QStringLiteral("INSERT INTO HOMOARTI (CodigoProveedor, Linea, CodigoArticulo) VALUES (7, 1, 'TORNILLO')"));
    dialogos.clear();
    EXPECT_TRUE(Validar(f, "CodigoArticulo"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ValidacionRecepciones, LasReferenciasDeOrdenSeComprueban)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, Situacion) VALUES (100, 'Cerrada')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion) VALUES (100, 2, 'Interna')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion) VALUES (100, 3, 'Externa')"));
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (50, 'Abierta')"));
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad) VALUES (50, 'PINTURA')"));
    TfCCOMRECE &f = AbrirLinea();
    const struct
    {
        const char *codigo;
        QStringList textos;
        bool valida;
    } casos[] = {
        {"OF:100/2", {"¡La Orden de Fabricación está cerrada!", "¡La operación no es Externa!"}, false},
        {"OF:100/3", {"¡La Orden de Fabricación está cerrada!"}, true},
        {"OF:101/1", {"¡No existe el Artículo ni la Orden de Fabricación!"}, false},
        {"OF:100 OR 1=1/2", {"¡No existe el Artículo ni la Orden de Fabricación!"}, false},
        {"UC:50/PINTURA", {}, true},
        {"UC:50/P'X", {"¡No existe la Unidad Comercial!"}, false},
        {"UE:50/PINTURA", {"¡No existe la Unidad Externa!"}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        Poner(f, "CodigoArticulo", QString::fromLatin1(c.codigo));
        dialogos.clear();
        EXPECT_EQ(Validar(f, "CodigoArticulo"), c.valida);
        EXPECT_EQ(Textos(), c.textos);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OORDEN")), QStringLiteral("2"));
}

TEST_F(ValidacionRecepciones, LosDestinosDeOrdenSeComprueban)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, Situacion) VALUES (100, 'Abierta')"));
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (50, 'Cerrada')"));
    TfCCOMRECE &f = AbrirLinea();
    const struct
    {
        const char *destino;
        QStringList textos;
        bool valida;
    } casos[] = {
        {"OF:100/9", {}, true},
        {"OF:101/1", {"¡No existe la Orden de Fabricación ni la Secuencia!"}, false},
        {"OT:50", {"¡La Orden de Trabajo está cerrada!"}, true},
        {"OT:51", {"¡No existe la Orden de Trabajo!"}, false},
        {"OT:5x", {"¡No existe la Orden de Trabajo!"}, false},
        {"UE:50/X", {"¡La Orden de Trabajo está cerrada!", "¡No existe la Unidad Externa!"}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.destino);
        Poner(f, "Destino", QString::fromLatin1(c.destino));
        dialogos.clear();
        EXPECT_EQ(Validar(f, "Destino"), c.valida);
        EXPECT_EQ(Textos(), c.textos);
    }
}

TEST_F(ValidacionRecepciones, ConInspeccionesLaGamaQueCuentaPiezasLlevaACalidad)
{
    Ejecutar(QStringLiteral("UPDATE PARACALI SET GenerarInfInspRecepcion = 'OP'"));
    TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
    Parametros(QStringLiteral("ControlAlmacenes = 'SI', AlmacenCalidad = 'CAL', AlmacenSalida = 'A1'"));
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, PiezasContables) VALUES ('G1', 'NO')"));
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, PiezasContables) VALUES ('G''2', 'SI')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoGama = 'G1\r\nG''2' WHERE Codigo = 'TORNILLO'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoGama = 'G1' WHERE Codigo = 'TUERCA'"));
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('TORNILLO', 'A1')"));
    TfCCOMRECE &f = AbrirLinea();
    EXPECT_EQ(f.AlmacenEntradaSegunGamas(QStringLiteral("TORNILLO")), QStringLiteral("CAL"));
    EXPECT_EQ(f.AlmacenEntradaSegunGamas(QStringLiteral("TUERCA")), QStringLiteral("A1"));
    EXPECT_EQ(f.AlmacenEntradaSegunGamas(QStringLiteral("NO'EXISTE")), QStringLiteral("A1"));
    Poner(f, "CodigoAlmacenEntrada", QStringLiteral("A1"));
    EXPECT_TRUE(Validar(f, "Destino"));
    EXPECT_EQ(Linea(f, "CodigoAlmacenEntrada"), QStringLiteral("CAL"));
    Poner(f, "CodigoArticulo", QStringLiteral("TUERCA"));
    EXPECT_TRUE(Validar(f, "Destino"));
    EXPECT_EQ(Linea(f, "CodigoAlmacenEntrada"), QStringLiteral("A1"));
    // A destination of an order is not routed.
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (50, 'Abierta')"));
    Poner(f, "CodigoArticulo", QStringLiteral("TORNILLO"));
    Poner(f, "Destino", QStringLiteral("OT:50"));
    EXPECT_TRUE(Validar(f, "Destino"));
    EXPECT_EQ(Linea(f, "CodigoAlmacenEntrada"), QStringLiteral("A1"));
    // Without inspections nothing is routed.
    Ejecutar(QStringLiteral("UPDATE PARACALI SET GenerarInfInspRecepcion = 'NO'"));
    TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
    Poner(f, "Destino", QString());
    EXPECT_TRUE(Validar(f, "Destino"));
    EXPECT_EQ(Linea(f, "CodigoAlmacenEntrada"), QStringLiteral("A1"));
}

TEST_F(ValidacionRecepciones, ElArticuloSeDaDeAltaEnElAlmacen)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    TfCCOMRECE &f = AbrirLinea();
    Poner(f, "CodigoAlmacenEntrada", QStringLiteral("A1"));
    EXPECT_TRUE(Validar(f, "CodigoArticulo"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALMACEN WHERE CodigoArticulo = 'TORNILLO' AND CodigoAlmacen = 'A1'")),
              QStringLiteral("1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
