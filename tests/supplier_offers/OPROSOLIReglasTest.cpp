// The request line rules: the header's reference against the supplier's other requests, what a
// code typed in the article column becomes, the production references, the versions of the
// article and the alternative purchase unit.
#include "OPROSOLIPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"

namespace {

// Adds the production, unit and supplier-article tables these rules look in, and the article 'A'.
// The tests drive the grid by hand: Teclear() selects a column, writes the value and runs the
// column's exit handler, whose silent abort is how a refused value shows.
class ReglasSolicitud : public FormularioSolicitudes
{
protected:
    void SetUp() override
    {
        FormularioSolicitudes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests write no rows in UDADEXT, and fill the other tables only where they need them,
        // so a code without a row is refused for being absent and not for want of a table.
        for (const char *t : {"OPERCION", "OORDEN", "UDADCOM", "UDADEXT", "PROVARTI"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(t), QStringLiteral("Database"), QString())) << t;
        TKRMTable parametros;
        parametros.SetTableName(QStringLiteral("PARAGENE"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&parametros));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('A', 'Artículo A', 'UD')"));
        dialogos.clear();
    }

    void Columna(TfOPROSOLI &f, const char *campo)
    {
        // The grid counts its visible columns only.
        int visible = 0;
        // With three columns of which the second is hidden, the third gets index 1. A field
        // without a visible column leaves the selection as it was.
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) {
            if (!f.DBGrid1->Columns()[i]->Visible()) continue;
            if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) f.DBGrid1->SetSelectedIndex(visible);
            ++visible;
        }
    }

    // Types a value in the column of the field and leaves the column; false when refused.
    bool Teclear(TfOPROSOLI &f, const char *campo, const QString &valor)
    {
        Columna(f, campo);
        f.Table2->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        try {
            // Only the silent abort counts as a refusal; another exception goes on to the test and
            // fails it.
            f.DBGrid1ColExit(f.DBGrid1);
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }

    void ParametroGeneral(const char *campo, const QString &valor)
    {
        // An UPDATE on an empty table changes nothing and reports no error, so the row is made
        // first. `campo` goes into the statement as a column name and `valor` between quotes, so
        // neither may hold a quote.
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = '%2'").arg(QString::fromLatin1(campo), valor));
        ModuloDatos->ParamGenerales->Refresh();
    }
};

TEST_F(ReglasSolicitud, LaReferenciaNoSeRepiteParaElMismoProveedorSalvoEnLaPropiaSolicitud)
{
    Solicitud(1);
    // No WHERE is needed: request 1 is the only row.
    Ejecutar(QStringLiteral("UPDATE SOLICTD SET NuestraReferencia = 'OBRA-7'"));
    TfOPROSOLI &f = Abrir();
    f.AgregarClick(nullptr);
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    f.Table1->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(QStringLiteral("OBRA-7"));
    f.EditNuestraReferenciaExit(f.EditNuestraReferencia);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Referencia duplicada para el proveedor!")});

    // Another supplier, or a reference with quotes, is accepted.
    dialogos.clear();
    // The reference is still OBRA-7; it is free for supplier 8 because request 1 belongs to 7.
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(8);
    f.EditNuestraReferenciaExit(f.EditNuestraReferencia);
    // Were these quotes read as part of the SQL, the condition would be true for any row, request
    // 1 included, and the duplicate notice would appear.
    f.Table1->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(QStringLiteral("OBRA-7' OR '1'='1"));
    f.EditNuestraReferenciaExit(f.EditNuestraReferencia);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.pbCancelarClick(nullptr);

    // The stored request keeps its own reference.
    f.Table1->First();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Observaciones"))->SetAsString(QStringLiteral("Urgente"));
    // A search by supplier 7 and OBRA-7 finds request 1, the very one being edited, which must not
    // count as a duplicate.
    f.EditNuestraReferenciaExit(f.EditNuestraReferencia);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM SOLICTD")), QStringLiteral("Urgente"));
}

TEST_F(ReglasSolicitud, LasReferenciasDeProduccionSinUnidadNiOperacionExternaSeRechazan)
{
    // Route R1 has an internal operation, 10, and an external one, 20; there is no 30.
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, Descripcion) VALUES "
                            "('PIEZA', 'R1', 10, 'Interna', 'Torneado'), ('PIEZA', 'R1', 20, 'Externa', 'Cincado')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion) VALUES (5, 1, 'Externa')"));
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    EXPECT_FALSE(Teclear(f, "CodigoArticulo", QStringLiteral("UC:55/3")));
    EXPECT_FALSE(Teclear(f, "CodigoArticulo", QStringLiteral("UE:55/3")));
    // The table does hold an external operation, 5/1, which this text could reach if "OR 1=1" took
    // effect as a condition. Kept as data, it names no order.
    EXPECT_FALSE(Teclear(f, "CodigoArticulo", QStringLiteral("OF:12 OR 1=1/3")));
    EXPECT_EQ(dialogos, QStringList({"A|¡No existe la Unidad Comercial!", "A|¡No existe la Unidad Externa!",
                                     "A|¡La operación no es Externa!"}));
    dialogos.clear();

    // The destination of a line without a plain article must name an external operation.
    f.pbCancelarClick(nullptr);
    f.Table2->Append();
    Columna(f, "Destino");
    // Written straight to the field without leaving the column, so the article rule does not run
    // and the line keeps a production reference.
    f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("OF:5/1"));
    // Operation 10 exists but is internal, and 30 does not exist, which gives two different
    // notices.
    EXPECT_FALSE(Teclear(f, "Destino", QStringLiteral("RU:PIEZA/R1/10")));
    EXPECT_FALSE(Teclear(f, "Destino", QStringLiteral("RU:PIEZA/R1/30")));
    EXPECT_EQ(dialogos, QStringList({"A|¡La operación no es Externa!", "A|¡No existe la operación exterior!"}));
    dialogos.clear();
    // The accepted operation lends the line its description.
    ASSERT_TRUE(Teclear(f, "Destino", QStringLiteral("RU:PIEZA/R1/20")));
    EXPECT_EQ(Linea(f, "Descripcion"), QStringLiteral("Cincado"));
    // A plain article leaves the destination alone.
    f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("A"));
    // The destination refused above passes now that the line has the article 'A'.
    EXPECT_TRUE(Teclear(f, "Destino", QStringLiteral("RU:PIEZA/R1/10")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ReglasSolicitud, ElCodigoDelProveedorSeGuardaComoElNuestroConLaDescripcionDeLaEspecificacion)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, Descripcion) "
                            "VALUES (7, 'A', 'PROV-A', 'A según O''Neil')"));
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    // PROV-A is no article of ours; it is found through PROVARTI under supplier 7, the one
    // Solicitud(3) gives.
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("PROV-A")));
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The code and the unit come from our article, but the description comes from PROVARTI and is
    // not 'Artículo A'.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, Descripcion, UnidadMedida FROM LSOLICTD")),
              QStringList{QStringLiteral("A|A según O'Neil|UD")});
}

TEST_F(ReglasSolicitud, UnaUnidadComercialDaSuArticuloCantidadYFechaConElDestino)
{
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad, FechaFinal) "
                            "VALUES (55, 2, 'A', 12, '2025-05-01')"));
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    // The code names order 55 and unit 2. The line ends with the article of that unit, and the
    // text typed moves to Destino, so the link to the unit is kept.
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("UC:55/2")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Linea(f, "CodigoArticulo"), QStringLiteral("A"));
    EXPECT_EQ(Linea(f, "Destino"), QStringLiteral("UC:55/2"));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 12);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("FechaEntrega"))->AsDateTime(), EncodeDate(2025, 5, 1));
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, Destino FROM LSOLICTD")), QStringList{"A|UC:55/2"});
}

TEST_F(ReglasSolicitud, ConControlDeVersionLaVersionDebeSerDelArticulo)
{
    // Leaves a single parameter row, whatever the set-up wrote, before the module reads it again.
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlVersion) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    // One version per line: V2, V1, V3. V3 has no line break after it and is accepted below, so
    // the last entry counts without one.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'V1', OtrasVersiones = 'V2' + CHAR(13) + CHAR(10) + 'V1' + "
                            "CHAR(13) + CHAR(10) + 'V3' WHERE Codigo = 'A'"));
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("A")));
    EXPECT_EQ(Linea(f, "Version"), QStringLiteral("V1"));
    // V9 is neither the article's Version nor in OtrasVersiones.
    EXPECT_FALSE(Teclear(f, "Version", QStringLiteral("V9")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor \"V9\" de la columna \"Versión\" no es correcto !")});
    dialogos.clear();
    EXPECT_TRUE(Teclear(f, "Version", QStringLiteral("V3")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ReglasSolicitud, LaUnidadAlternativaDeCompraLigaLasDosCantidades)
{
    ParametroGeneral("CantidadUdAltCompra", QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadAlternativaCompra = 'CJ', FactorConversionCompra = 4 WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, UnidadMedida) VALUES ('B', 'UD')"));
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    const auto valor = [&f](const char *campo) { return f.Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("A")));
    ASSERT_TRUE(Teclear(f, "Cantidad", QStringLiteral("8")));
    // The expected value comes from the warehouse module's own conversion, so this checks which
    // direction the form uses for which column, not the arithmetic.
    EXPECT_DOUBLE_EQ(valor("Cantidad2"), MDAlmacen->ConvertirCantidad(8, QStringLiteral("A"), QStringLiteral("CompraAMedida")));
    ASSERT_TRUE(Teclear(f, "Cantidad2", QStringLiteral("20")));
    EXPECT_DOUBLE_EQ(valor("Cantidad"), MDAlmacen->ConvertirCantidad(20, QStringLiteral("A"), QStringLiteral("MedidaACompra")));
    // An article without one leaves both as typed.
    ASSERT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("B")));
    ASSERT_TRUE(Teclear(f, "Cantidad", QStringLiteral("7")));
    ASSERT_TRUE(Teclear(f, "Cantidad2", QStringLiteral("9")));
    // With a link still in force, typing 9 in Cantidad2 would have rewritten the 7.
    EXPECT_DOUBLE_EQ(valor("Cantidad"), 7);
    EXPECT_DOUBLE_EQ(valor("Cantidad2"), 9);
}

} // namespace
