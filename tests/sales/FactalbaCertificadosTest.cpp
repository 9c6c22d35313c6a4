// The delivery-note entry's quality certificates: the traceability of a delivered lot (the
// order that made it with the receipt lines of its components' lots, or its own receipt), the
// customer's wish for certificates, every lot of the article when the last inspection is
// sought, and the presets handed to the certificates listing for a line or the whole note; on
// the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster
// those runs skip themselves).
#include "FactalbaPrueba.h"

#include "genew/modulo/RegistroFormularios.h"
#include "production/CALILCER.h"

#include <QApplication>
#include <QPointer>

namespace {

class CertificadosAlbaran : public LineasAlbaranMotores
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("CORDEN"), QStringLiteral("LENTRADA"), QStringLiteral("PARACALI"), QStringLiteral("IMPRESO"),
                QStringLiteral("INSPECC"), QStringLiteral("LINSPECC"), QStringLiteral("LGCNTROL"), QStringLiteral("PARTMAT"),
                QStringLiteral("ENTRADA")};
    }
    void SetUp() override
    {
        LineasAlbaranMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Lot L-55 of A was made by order 55 from lot T-1 of component C, received on 300 line 2.
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, TipoMovimiento, NumeroDocumento, LineaDocumento, NumeroLote) "
                                "VALUES (1, 'A', 'EOF', 55, 40, 'L-55'), (2, 'C', 'SOF', 55, 10, 'T-1'), "
                                "(3, 'A', 'EC', 301, 4, 'L-9'), (4, 'C', 'SOF', 56, 10, 'T-2')"));
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, Tipo) VALUES "
                                "(55, 'A', 1, 'C', 'Pieza'), (55, 'A', 2, 'ACEITE', 'Consumible')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, NumeroLote) VALUES (300, 2, 'C', 'T-1'), "
                                "(302, 1, 'C', 'T-2')"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, NumeroLote, Cantidad) VALUES "
                                "(7, 1, 'A', 'L-55', 2.5), (7, 2, 'A', 'L-55', 10), (7, 3, 'B', '', 1)"));
        CertificadosNumerosDocumento.clear();
        CertificadosNumerosLote.clear();
        CertificadosLineasAlbaran.clear();
    }
    // Closes the certificates listings the button opened; the number closed.
    int CerrarListados()
    {
        QList<QPointer<QWidget>> listados;
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TfCALILCER *>(w)) listados << QPointer<QWidget>(w);
        for (const auto &l : listados) delete l.data();
        return int(listados.size());
    }
    void TearDown() override
    {
        CerrarListados();
        CertificadosNumerosDocumento.clear();
        CertificadosNumerosLote.clear();
        CertificadosLineasAlbaran.clear();
        LineasAlbaranMotores::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, CertificadosAlbaran, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

TEST_P(CertificadosAlbaran, LaTrazabilidadDeUnLoteSegunElCliente)
{
    TfFACTALBA &f = Abrir();
    EXPECT_EQ(f.TrazabilidadCertificadoCalidad(QStringLiteral("A"), QStringLiteral("L-55")),
              QStringLiteral("300/2\r\nOF:55/0,OF:55/9999"));
    EXPECT_EQ(f.TrazabilidadCertificadoCalidad(QStringLiteral("A"), QStringLiteral("L-9")), QStringLiteral("301\r\n301/4"));
    EXPECT_EQ(f.TrazabilidadCertificadoCalidad(QStringLiteral("A"), QString()), QString());
    // Every lot of the article with the last inspection.
    Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, ModoBusquedaCertificados) VALUES (1, 'Ultima Inspeccion')"));
    EXPECT_EQ(f.TrazabilidadCertificadoCalidad(QStringLiteral("A"), QStringLiteral("L-55")),
              QStringLiteral("300/2\r\n301\r\n301/4\r\nOF:55/0,OF:55/9999"));
    // A customer who does not want certificates of the article gets none.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, EmitirCertificadoCalidad) VALUES (5, 'A', 'NO')"));
    EXPECT_EQ(f.TrazabilidadCertificadoCalidad(QStringLiteral("A"), QStringLiteral("L-55")), QString());
}

TEST_P(CertificadosAlbaran, ElBotonPreparaElListadoDeLaLineaODelAlbaran)
{
    RegistrarClaseFormulario<TfCALILCER>(QStringLiteral("TfCALILCER"));
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table2->FindKey({Variant(7), Variant(1)}));
    respuestas = {QStringLiteral("NO")};
    f.pbImprimir5_CertificadosCalidadClick(nullptr);
    EXPECT_EQ(CertificadosLineasAlbaran + u'|' + CertificadosNumerosLote, QStringLiteral("7/1|Todos"));
    EXPECT_EQ(CertificadosNumerosDocumento, QStringLiteral("300/2\r\nOF:55/0,OF:55/9999"));
    EXPECT_EQ(CerrarListados(), 1);

    // The whole note: two lines of one article and lot are traced once.
    respuestas = {QStringLiteral("SI")};
    f.pbImprimir5_CertificadosCalidadClick(nullptr);
    EXPECT_EQ(CertificadosLineasAlbaran, QStringLiteral("7/1,7/2,7/3,"));
    EXPECT_EQ(CertificadosNumerosDocumento, QStringLiteral("300/2\r\nOF:55/0,OF:55/9999"));
    EXPECT_EQ(CerrarListados(), 1);

    // Without documents: "Todos", and the lines with lots and their lots.
    Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
    respuestas = {QStringLiteral("SI")};
    f.pbImprimir5_CertificadosCalidadClick(nullptr);
    EXPECT_EQ(CertificadosNumerosDocumento + u'|' + CertificadosLineasAlbaran + u'|' + CertificadosNumerosLote,
              QStringLiteral("Todos|7/1,7/2,|L-55"));
}
