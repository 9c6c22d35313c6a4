#pragma once
// The delivery-note entry form's lines on the sales fixture: note 7 of customer 5 "O'Brien"
// (national) in currency 1 ("EUR"), customer 6 "Dupont" (intra-EU), the articles "A", "B" and
// the eco-fee article "ECO" of both, the warehouse parameters without any stock dimension and
// the invoicing parameters without series. Questions are answered by `respuestas` in order.
#include "VentasPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "sales/Factalba.h"

#include <QPointer>

#include <memory>

// Makes the form's grid column of that field the current one, as the user's cursor does.
inline void ColumnaActual(TfFACTALBA &forma, const char *campo)
{
    int visible = 0;
    for (int i = 0; i < forma.DBGrid1->Columns().Count(); ++i) {
        if (!forma.DBGrid1->Columns()[i]->Visible()) continue;
        if (forma.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) forma.DBGrid1->SetSelectedIndex(visible);
        ++visible;
    }
}

class LineasAlbaran : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QStringList tablas{QStringLiteral("AGENTE"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"),
                                 QStringLiteral("RESPCTA"), QStringLiteral("NALMACEN"), QStringLiteral("AGRPCION"),
                                 QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"), QStringLiteral("PARAALMA"),
                                 QStringLiteral("LINSTALC"), QStringLiteral("DECA"), QStringLiteral("BLOBTAB"),
                                 QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO"), QStringLiteral("ECOARTIC"),
                                 QStringLiteral("TARIFA"), QStringLiteral("ORDENF"), QStringLiteral("CLIEARTI")};
        CrearTablas(tablas + TablasMas());
        GuardarDatos();
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, ControlUbicaciones, "
                                "AlertaStockArticulo, MontajeAutomatico) VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        Parametros(QStringLiteral("NO"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda, Origen) VALUES (5, 'O''Brien', 1, 'Nacional'), "
                                "(6, 'Dupont', 1, 'Intracomunitario')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('A', 'Tornillo', 'Normal'), "
                                "('B', 'Tuerca', 'Normal'), ('ECO', 'Tasa RAEE', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco) VALUES ('A', 'ECO'), ('B', 'ECO')"));
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (NumeroTarifa, CodigoArticulo, Precio) VALUES (1, 'ECO', 0.25)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio) VALUES "
                                "(7, '2026-11-02', 5, 1, 1)"));
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        delete forma.data();
        Ventas::TearDown();
    }

    // The tables a derived fixture's cases need besides these: made with them, before any row
    // is written, and kept with them for the suite's later cases.
    virtual QStringList TablasMas() const { return {}; }

    void Parametros(const QString &ecologico)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series, TieneImpuestoEcologico) VALUES (1, 'NO', '%1')").arg(ecologico));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    TfFACTALBA &Abrir(int nota = 7)
    {
        forma = new TfFACTALBA(QCoreApplication::instance());
        EXPECT_TRUE(forma->Table1->FindKey({Variant(nota)}));
        dialogos.clear();
        return *forma;
    }

    // Appends and posts a line (with its extended description when given).
    void Agregar(int linea, const QString &articulo, double cantidad, int pedido = 0, int lineaPedido = 0,
                 const QString &ampliada = QString())
    {
        TKRMTable *t = forma->Table2;
        t->Append();
        // Typed as a user does, the price last: the post runs with the price's column.
        Columna("Precio");
        t->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(forma->NumeroAlbaran());
        t->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        t->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(articulo);
        t->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        t->FieldByName(QStringLiteral("Precio"))->SetAsFloat(100.50);
        t->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(pedido);
        t->FieldByName(QStringLiteral("LineaRegistro"))->SetAsInteger(lineaPedido);
        if (!ampliada.isEmpty()) t->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(ampliada);
        forma->GrabarDatos(t);
    }
    // Makes the grid column of that field the current one.
    void Columna(const char *campo) { ColumnaActual(*forma, campo); }
    void Cambiar(int linea, const char *campo, const Variant &valor)
    {
        ASSERT_TRUE(forma->Table2->FindKey({Variant(forma->NumeroAlbaran()), Variant(linea)}));
        forma->Table2->Edit();
        forma->Table2->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
        forma->GrabarDatos(forma->Table2);
    }
    void Eliminar(int linea)
    {
        ASSERT_TRUE(forma->Table2->FindKey({Variant(forma->NumeroAlbaran()), Variant(linea)}));
        forma->Table2->Delete();
    }
    // Line, quantity and the types and quantities of its movements.
    QString Movimientos(int linea)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT M.TipoMovimiento, M.Cantidad FROM LALBARAN L JOIN MOVIMTO M ON M.Numero IN (L.NumeroMovimiento, "
                                    "L.NumeroMovimientoEntrada) WHERE L.NumeroAlbaran = 7 AND L.Linea = %1 ORDER BY M.Numero")
                         .arg(linea))
            .join(QStringLiteral("\r\n"));
    }
    int Contar(const QString &sql) { return Valor(sql).toInt(); }
    // Another workstation: a connection of its own to the company database.
    std::unique_ptr<TADOConnection> ConexionOtroPuesto()
    {
        auto otro = std::make_unique<TADOConnection>();
        otro->SetConnectionString(nucleo->Database->ConnectionString());
        otro->SetDefaultDatabase(nucleo->Database->DatabaseName());
        otro->SetLoginPrompt(false);
        otro->Open();
        return otro;
    }
    // A statement of another workstation.
    void OtroPuesto(const QString &sql) { ConexionOtroPuesto()->Execute(sql); }

    QStringList respuestas;
    QPointer<TfFACTALBA> forma;
};

// The same fixture on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster;
// without a cluster the PostgreSQL runs skip themselves).
class LineasAlbaranMotores : public LineasAlbaran, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        LineasAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The company is really on the site: a PostgreSQL server has no data folder.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }
    void TearDown() override
    {
        if (iniciado) LineasAlbaran::TearDown();
    }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};
