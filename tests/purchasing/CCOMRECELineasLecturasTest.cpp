// What a receipt line's append and post read about the receipt's lines, its article and its
// currency, on the embedded engine and on a PostgreSQL site: the next line after one the form
// just added, and after a line another workstation added (whose number the key keeps from
// being taken twice); the currency's decimals another workstation changes rule from the next
// receipt the form goes to; the article's consignment switch is the one the post's own checks
// read, whatever a check on leaving the article's box read before; the line's warehouse and the
// article's notes are checked at the post; what another workstation changes between two lines
// (the supplier's code of an article, an article's EAN code and notes, a warehouse, a line of the
// receipt) rules from the next line; and a new line typed without expiry, or with the emptied
// date's day zero, is stored without one.
#include "LineasRecepcionPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "platform/db/ADOConnection.h"

namespace {

class LecturasLineaRecepcion : public EnCadaMotorConDatos<LineasRecepcion>
{
protected:
    void SetUp() override
    {
        EnCadaMotorConDatos<LineasRecepcion>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
        otroPuesto.SetLoginPrompt(false);
        otroPuesto.Open();
    }
    void TearDown() override
    {
        if (otroPuesto.Connected()) otroPuesto.Close();
        EnCadaMotorConDatos<LineasRecepcion>::TearDown();
    }

    // The stored amount of a line of a receipt.
    QString Importe(int registro, int linea)
    {
        return Valor(QStringLiteral("SELECT Importe FROM LENTRADA WHERE NumeroRegistro = %1 AND Linea = %2").arg(registro).arg(linea));
    }
    // The consignment transfers of line `linea` of receipt 1: "type|article|quantity|warehouse".
    QStringList Traspasos(int linea)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad, CodigoAlmacen FROM MOVIMTO "
                                                      "WHERE NumeroDocumento = 1 AND LineaDocumento = %1 AND TipoMovimiento <> 'EC' "
                                                      "ORDER BY Numero")
                                           .arg(linea));
    }

    // A new line of 12,5 at 3,35 less 2,5 % of the article into the warehouse, confirmed with
    // what was shown before cleared; a line refused is given up.
    void ConfirmarLinea(TfCCOMRECE &f, const char *codigo, const char *almacen)
    {
        NuevaLinea(QString::fromUtf8(codigo), 12.5, 3.35, 2.5);
        f.Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->SetAsString(QString::fromLatin1(almacen));
        dialogos.clear();
        avisos.clear();
        f.pbConformeClick(nullptr);
        if (EnEdicion(f.Table2)) f.Table2->Cancel();
    }

    TADOConnection otroPuesto;
};

} // namespace

// The form adds lines 1 and 2; another workstation adds line 3 before the form's next append,
// which proposes 3: the key refuses its post and nothing of it is written; the next append
// counts the other workstation's line. A deleted last line's number is given again, and lines
// added elsewhere while the form was on another receipt are counted.
TEST_P(LecturasLineaRecepcion, UnaLineaQueOtroPuestoAgregaNoSeRepiteYLaSiguienteLaCuenta)
{
    Articulo(QStringLiteral("A"));
    Registro(2);
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));
    Grabar(QStringLiteral("A"), 12.5, 3.35, 2.5);
    Grabar(QStringLiteral("A"), 2.5, 3.35);
    otroPuesto.Execute(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe) "
                                      "VALUES (1, 3, 'B', 1, 1, 1)"));
    NuevaLinea(QStringLiteral("A"), 4, 3.35);
    dialogos.clear();
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El registro ya existe !")});
    if (EnEdicion(f.Table2)) f.Table2->Cancel();
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1|A|12,5"), QStringLiteral("2|A|2,5"), QStringLiteral("3|B|1")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("2"));
    EXPECT_FALSE(TransaccionEnCurso);

    dialogos.clear();
    NuevaLinea(QStringLiteral("A"), 4, 3.35);
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("4"));
    f.Table2->Post();
    EXPECT_EQ(Movimientos(4), QStringList{QStringLiteral("EC|4|3,35|13,4|A")});

    // The last line deleted: its number is the next one again.
    ASSERT_TRUE(f.Table2->FindKey({Variant(1), Variant(4)}));
    f.Table2->Delete();
    NuevaLinea(QStringLiteral("A"), 4, 3.35);
    EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("4"));
    f.Table2->Post();

    // Another receipt and back, with a line added elsewhere meanwhile.
    ASSERT_TRUE(f.Table1->FindKey({Variant(2)}));
    otroPuesto.Execute(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe) "
                                      "VALUES (1, 5, 'B', 1, 1, 1)"));
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));
    Grabar(QStringLiteral("A"), 1.5, 3.35);
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1|A|12,5"), QStringLiteral("2|A|2,5"), QStringLiteral("3|B|1"),
                                     QStringLiteral("4|A|4"), QStringLiteral("5|B|1"), QStringLiteral("6|A|1,5")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("4"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// 3 at 0,335 is 1,005: 1,01 with two decimals, 1,005 with three, 1 with none.
TEST_P(LecturasLineaRecepcion, LosDecimalesDeLaMonedaCambiadosEnOtroPuestoRigenEnLaEntradaSiguiente)
{
    Articulo(QStringLiteral("A"));
    Registro(2);
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(1, 1), QStringLiteral("1,01"));

    otroPuesto.Execute(QStringLiteral("UPDATE MONEDA SET Decimales = 3 WHERE Codigo = 1"));
    ASSERT_TRUE(f.Table1->FindKey({Variant(2)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(2, 1), QStringLiteral("1,005"));

    // Back on the first receipt, and on a receipt whose currency another workstation changed.
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(1, 2), QStringLiteral("1,005"));
    otroPuesto.Execute(QStringLiteral("UPDATE MONEDA SET Decimales = 0 WHERE Codigo = 2"));
    otroPuesto.Execute(QStringLiteral("UPDATE ENTRADA SET CodigoMoneda = 2 WHERE NumeroRegistro = 2"));
    TModuloDatos::RefrescarTabla(f.Table1);
    ASSERT_TRUE(f.Table1->FindKey({Variant(2)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(2, 2), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The switch is turned on by another workstation after the article's box was checked, and off
// again before the next line: each post moves the components as the switch is when it runs.
TEST_P(LecturasLineaRecepcion, ElTraspasoEnConsignacionEsElQueLeeLaGrabacionDeLaLinea)
{
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('CONS', 'Consigna')"));
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('PROD', 'Producción')"));
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET CodigoAlmacenConsignacion = 'CONS' WHERE Codigo = 7"));
    Parametro("PARAALMA", "AlmacenProduccion", QStringLiteral("PROD"));
    Articulo(QStringLiteral("CHAPA"));
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad, Tipo) "
                            "VALUES ('TORNILLO', '', 1, 'CHAPA', 0.5, 'Material')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TextoAviso = 'Aviso de Recepción:\r\nRevisar la rosca' WHERE Codigo = 'TORNILLO'"));
    TfCCOMRECE &f = Abrir();

    NuevaLinea(QStringLiteral("TORNILLO"), 12.5, 3.35);
    ASSERT_TRUE(f.ValidarDatosEntrada(f.DBGrid1, f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))));
    otroPuesto.Execute(QStringLiteral("UPDATE ARTICULO SET TraspasoConsignacion = 'SI' WHERE Codigo = 'TORNILLO'"));
    f.Table2->Post();
    EXPECT_EQ(Traspasos(1), (QStringList{QStringLiteral("ST|CHAPA|6,25|CONS"), QStringLiteral("ET|CHAPA|6,25|PROD"),
                                         QStringLiteral("SOF|CHAPA|6,25|PROD")}));

    NuevaLinea(QStringLiteral("TORNILLO"), 2.5, 3.35);
    ASSERT_TRUE(f.ValidarDatosEntrada(f.DBGrid1, f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))));
    otroPuesto.Execute(QStringLiteral("UPDATE ARTICULO SET TraspasoConsignacion = 'NO' WHERE Codigo = 'TORNILLO'"));
    f.Table2->Post();
    EXPECT_TRUE(Traspasos(2).isEmpty());
    EXPECT_EQ(Movimientos(2), QStringList{QStringLiteral("EC|2,5|3,35|8,38|TORNILLO")});

    // The notes were shown at every check of the article.
    ASSERT_FALSE(avisos.isEmpty());
    for (const QString &a : std::as_const(avisos))
        EXPECT_EQ(a, QStringLiteral("Aviso de Recepción|Revisar la rosca"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// At the post the line's warehouse and article are checked as ever: a warehouse that does not
// exist refuses the line after the article's notes were shown; a supplier's own code is the
// article it stands for, whose notes are shown.
TEST_P(LecturasLineaRecepcion, ElAlmacenYElAvisoDelArticuloSeCompruebanAlGrabar)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TORNILLO', 'T-8''X')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TextoAviso = 'Aviso de Recepción:\r\nRevisar la rosca' WHERE Codigo = 'TORNILLO'"));
    TfCCOMRECE &f = Abrir();
    const struct
    {
        const char *codigo, *almacen;
        bool grabada;
        const char *mensaje;
    } casos[] = {
        {"TORNILLO", "NINGUNO", false, "No existe el Almacén"},
        {"T-8'X", "NINGUNO", false, "No existe el Almacén"},
        {"T-8'X", "A1", true, nullptr},
        {"TUERCA", "A1", true, nullptr},
    };
    int grabadas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        SCOPED_TRACE(c.almacen);
        ConfirmarLinea(f, c.codigo, c.almacen);
        EXPECT_EQ(Textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(avisos, QString::fromUtf8(c.codigo) == QLatin1String("TUERCA")
                              ? QStringList()
                              : QStringList{QStringLiteral("Aviso de Recepción|Revisar la rosca")});
        if (c.grabada) ++grabadas;
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QString::number(grabadas));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QString::number(grabadas));
    }
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1|TORNILLO|12,5"), QStringLiteral("2|TUERCA|12,5")}));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Each line reads the codes, the warehouse, the notes and the receipt's totals as they are when
// it is posted: another workstation changes them between the lines of the form.
TEST_P(LecturasLineaRecepcion, LoQueOtroPuestoCambiaEntreDosLineasRigeEnLaSiguiente)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TORNILLO', 'T-8X')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoEAN = '8400001' WHERE Codigo = 'TORNILLO'"));
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('A2', 'Anexo')"));
    TfCCOMRECE &f = Abrir();
    const auto total = [&f] { return f.Table1->FieldByName(QStringLiteral("TotalRegistro"))->AsFloat(); };
    const auto totalServidor = [this] {
        return Valor(QStringLiteral("SELECT dbo.fnPralix_GetValorLista(dbo.fnPralix_CalculaTotalesRegEntrada(1, ''), 'TotalRegEntrada')"));
    };
    const struct
    {
        const char *caso, *codigo, *almacen, *otroPuesto;
        const char *articulo; // null: the line is refused with the message
        const char *mensaje;
        const char *aviso;
    } casos[] = {
        {"código del proveedor", "T-8X", "A1", nullptr, "TORNILLO", nullptr, nullptr},
        {"código del proveedor cambiado", "T-8X", "A1", "UPDATE PROVARTI SET CodigoArticulo = 'TUERCA'", "TUERCA", nullptr, nullptr},
        {"código EAN", "8400001", "A2", nullptr, "TORNILLO", nullptr, nullptr},
        {"código EAN en otro artículo", "8400001", "A2",
         "UPDATE ARTICULO SET CodigoEAN = CASE WHEN Codigo = 'TUERCA' THEN '8400001' ELSE NULL END", "TUERCA", nullptr, nullptr},
        {"aviso escrito", "TUERCA", "A2", "UPDATE ARTICULO SET TextoAviso = 'Aviso de Recepción:·Contar las cajas' WHERE Codigo = 'TUERCA'",
         "TUERCA", nullptr, "Aviso de Recepción|Contar las cajas"},
        {"aviso borrado", "TUERCA", "A2", "UPDATE ARTICULO SET TextoAviso = NULL WHERE Codigo = 'TUERCA'", "TUERCA", nullptr, nullptr},
        {"almacén borrado", "TUERCA", "A2", "DELETE FROM NALMACEN WHERE Codigo = 'A2'", nullptr, "No existe el Almacén", nullptr},
        {"línea de otro puesto", "TORNILLO", "A1",
         "INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe, PorcentajeIVA) "
         "VALUES (1, 50, 'TUERCA', 2, 1.25, 2.5, 21)",
         "TORNILLO", nullptr, nullptr},
    };
    int grabadas = 0;
    double anterior = total();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.otroPuesto) otroPuesto.Execute(QString::fromUtf8(c.otroPuesto));
        ConfirmarLinea(f, c.codigo, c.almacen);
        EXPECT_EQ(Textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(avisos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
        if (c.articulo) {
            ++grabadas;
            EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo FROM LENTRADA WHERE NumeroRegistro = 1 AND Linea = "
                                           "(SELECT MAX(Linea) FROM LENTRADA WHERE NumeroRegistro = 1)")),
                      QString::fromLatin1(c.articulo));
            // The header's totals count every line stored, the other workstation's too.
            EXPECT_GT(total(), anterior);
            EXPECT_EQ(QString::number(total(), 'f', 2), QString::number(totalServidor().replace(u',', u'.').toDouble(), 'f', 2));
            anterior = total();
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QString::number(grabadas));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QString::number(grabadas + 1));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(LecturasLineaRecepcion, UnaLineaNuevaSinCaducidadSeGuardaSinElla)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    const auto caducidad = [this](int linea) {
        return Valor(QStringLiteral("SELECT CASE WHEN L.FechaCaducidad IS NULL THEN 'vacía' ELSE 'fecha' END, "
                                    "CASE WHEN M.FechaCaducidad IS NULL THEN 'vacía' ELSE 'fecha' END FROM LENTRADA L "
                                    "JOIN MOVIMTO M ON M.Numero = L.NumeroMovimiento WHERE L.NumeroRegistro = 1 AND L.Linea = %1")
                         .arg(linea));
    };
    const struct
    {
        const char *caso;
        Variant valor;
        const char *guardada;
    } casos[] = {
        {"sin fecha", Variant::null(), "vacía|vacía"},
        {"día cero", Variant::fromDateTime(0.0), "vacía|vacía"},
        {"con fecha", Variant::fromDateTime(EncodeDate(2027, 5, 31)), "fecha|fecha"},
    };
    int linea = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        NuevaLinea(QStringLiteral("A"), 12.5, 3.35, 2.5);
        f.Table2->FieldByName(QStringLiteral("FechaCaducidad"))->SetValue(c.valor);
        f.Table2->Post();
        ++linea;
        const QString guardada = QString::fromUtf8(c.guardada);
        EXPECT_EQ(caducidad(linea), guardada);
        // The form shows the line as stored.
        EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("FechaCaducidad"))->IsNull(), guardada.startsWith(u'v'));
        EXPECT_EQ(Importe(1, linea), QStringLiteral("40,83"));
    }
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

KRM_ON_EVERY_ENGINE(LecturasLineaRecepcion);
