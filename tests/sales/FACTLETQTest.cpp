// The packing-list labels: the presets, the labels per container with their summed net weight
// and quantity, per package with the note's whole packages as the total, per article unit, the
// numbering across notes, the customer order line of a label, and the checks of the selection.
#include "VentasPrueba.h"

#include "sales/FACTLETQ.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"

#include <QPointer>
#include <QRadioButton>

#include <memory>

namespace {

class EtiquetasEmpaque : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("LPACKING"), QStringLiteral("IMPRESO"), QStringLiteral("TRANSPRT"), QStringLiteral("CLIEARTI")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoProveedor) VALUES (5, 'O''Brien', 'P-77')"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (3, 'Rápido')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, MasaNeta) VALUES ('A', 'Tornillo', 0.5)"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato) VALUES ('EE1', 'Etiqueta', 'Etiqueta Envio', '100x70')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, SuPedido) VALUES (300, '2026-02-20', 5, 'SP-9')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, SuLineaPedido, NumeroOrden, FechaEntrega) "
                                "VALUES (300, 2, 'A', 'L-2', 8, '2026-03-05')"));
        Nota(70, 7.6);
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Importe, NumeroRegistro, "
                                "LineaRegistro) VALUES (70, 1, 'A', 'Tornillo', 10, 100.5, 300, 2), (70, 2, 'B', 'Tuerca', 5, 12.5, 0, 0)"));
        dialogos.clear();
    }

    void TearDown() override
    {
        if (forma) forma->Motor = nullptr;
        delete forma.data();
        motor.reset();
        DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 0;
        Ventas::TearDown();
    }

    void Nota(int numero, double bultos)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, Poblacion, NumeroBultos, CodigoTransporte, "
                                "SuPedido) VALUES (%1, '2026-03-02', 5, 'O''Brien', 'Sevilla', %2, 3, 'SP-1')")
                     .arg(numero)
                     .arg(bultos));
    }
    // A packing row: note line, container, package, quantity, net weight, the container's and
    // package's gross weights and the three label counts.
    void Fila(int nota, int linea, int lineaAlbaran, int contenedor, int envase, double cantidad, double neto, double brutoContenedor,
              int etiqContenedor, int etiqEnvase, int etiqArticulo)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                                "PesoNeto, PesoBrutoConContenedor, PesoBrutoConEnvase, CantidadEtiqContenedor, CantidadEtiqEnvase, "
                                "CantidadEtiqArticulo) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                     .arg(nota)
                     .arg(linea)
                     .arg(lineaAlbaran)
                     .arg(contenedor)
                     .arg(envase)
                     .arg(cantidad)
                     .arg(neto)
                     .arg(brutoContenedor)
                     .arg(neto + 1.25)
                     .arg(etiqContenedor)
                     .arg(etiqEnvase)
                     .arg(etiqArticulo));
    }
    // Container 0 holds one package; container 1 four rows in packages 1 and 2; container 2
    // one package.
    void FilasDeEjemplo()
    {
        Fila(70, 1, 1, 0, 5, 3, 1.5, 0, 0, 1, 0);
        Fila(70, 2, 1, 1, 1, 2.5, 1.25, 30.5, 2, 1, 2);
        Fila(70, 3, 1, 1, 1, 2.5, 1.25, 30.5, 2, 1, 0);
        Fila(70, 4, 2, 1, 2, 4, 10, 30.5, 2, 0, 1);
        Fila(70, 5, 2, 1, 2, 1, 2.5, 30.5, 2, 0, 0);
        Fila(70, 6, 2, 2, 3, 1, 2.5, 25.75, 1, 1, 0);
    }

    TfFACTLETQ &Abrir()
    {
        forma = new TfFACTLETQ(QCoreApplication::instance());
        forma->DesdeFecha->SetText(QStringLiteral("01/01/2026"));
        forma->HastaFecha->SetText(QStringLiteral("31/12/2026"));
        dialogos.clear();
        return *forma;
    }

    QStringList Etiquetas(TfFACTLETQ &f, const char *columnas)
    {
        motor = std::make_unique<TfGENELIMP>();
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfFACTLETQ::ScriptTemporal()));
        f.Motor = motor.get();
        EXPECT_TRUE(f.RellenarEtiquetasEmpaque());
        f.Motor = nullptr;
        QStringList filas;
        const QStringList nombres = QString::fromLatin1(columnas).split(u',');
        TKRMTable *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList valores;
            for (const QString &n : nombres) valores << t->FieldByName(n.trimmed())->AsString();
            filas << valores.join(u'|');
        }
        return filas;
    }

    QPointer<TfFACTLETQ> forma;
    std::unique_ptr<TfGENELIMP> motor;
};

} // namespace

TEST_F(EtiquetasEmpaque, ValoresPorDefectoYPreset)
{
    TfFACTLETQ &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Etiquetas de Envío de Lista de Empaque"));
    EXPECT_TRUE(f.PorContenedor->isChecked());
    EXPECT_EQ(f.HastaAlbaran->Text(), QStringLiteral("999999999"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("EE1"));
    delete forma.data();

    DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 70;
    PorContenedorEtiquetasEmpaque = PorArticuloEtiquetasEmpaque = false;
    PorEnvaseEtiquetasEmpaque = true;
    TfFACTLETQ &g = Abrir();
    EXPECT_EQ(g.DesdeAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(g.HastaAlbaran->Text(), QStringLiteral("70"));
    EXPECT_TRUE(g.PorEnvase->isChecked());
    EXPECT_FALSE(g.PorContenedor->isChecked());
    EXPECT_EQ(DesdeAlbaranEtiquetasEmpaque, 0);
    EXPECT_EQ(HastaAlbaranEtiquetasEmpaque, 0);
}

TEST_F(EtiquetasEmpaque, PorContenedor)
{
    FilasDeEjemplo();
    // A second note: the label numbers go on, the count starts again.
    Nota(71, 1);
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad) VALUES (71, 1, 'A', 1)"));
    Fila(71, 1, 1, 1, 1, 1, 0.5, 2.25, 1, 1, 1);
    TfFACTLETQ &f = Abrir();
    // Container 0 has no labels and passes nothing on; container 1 sums its four rows; the
    // total counts the containers 0, 1 and 2.
    EXPECT_EQ(Etiquetas(f, "NumeroEtiqueta,NumeroAlbaran,ContadorBultos,NumeroBultos,Cantidad,PesoNeto,PesoBruto"),
              (QStringList{QStringLiteral("1|70|1|3|10|15|30,5"), QStringLiteral("2|70|1|3|10|15|30,5"),
                           QStringLiteral("3|70|2|3|1|2,5|25,75"), QStringLiteral("4|71|1|1|1|0,5|2,25")}));
}

TEST_F(EtiquetasEmpaque, PorEnvaseYPorArticulo)
{
    FilasDeEjemplo();
    TfFACTLETQ &f = Abrir();
    f.PorEnvase->setChecked(true);
    // The note's 7.6 packages give 7 as the total; package 2 has no labels.
    EXPECT_EQ(Etiquetas(f, "NumeroEtiqueta,ContadorBultos,NumeroBultos,Cantidad,PesoNeto,PesoBruto"),
              (QStringList{QStringLiteral("1|1|7|3|1,5|2,75"), QStringLiteral("2|2|7|2,5|1,25|2,5"),
                           QStringLiteral("3|3|7|1|2,5|3,75")}));
    // Article labels of an article that exists only: count 0 of 1, its unit's weight.
    f.PorArticulo->setChecked(true);
    EXPECT_EQ(Etiquetas(f, "NumeroEtiqueta,ContadorBultos,NumeroBultos,Cantidad,PesoNeto,PesoBruto,CodigoArticulo"),
              (QStringList{QStringLiteral("1|0|1|1|0,5|0,5|A"), QStringLiteral("2|0|1|1|0,5|0,5|A")}));
}

TEST_F(EtiquetasEmpaque, DatosDeLaNotaYDelPedido)
{
    Fila(70, 1, 1, 1, 1, 2.5, 1.25, 30.5, 1, 1, 0);
    TfFACTLETQ &f = Abrir();
    EXPECT_EQ(Etiquetas(f, "EstacionDestino,Consignatario,CodigoArticulo,Descripcion,NombreTransporte,CodigoProveedor,SuPedido,"
                           "SuLineaPedido,FechaPedido,NumeroOrden,FechaEntregaPrevista,LineaAlbaran"),
              QStringList{QStringLiteral("Sevilla|O'Brien|A|Tornillo\r\n|Rápido|P-77|SP-1|L-2|20/02/2026|8|05/03/2026|1")});
}

TEST_F(EtiquetasEmpaque, ComprobacionesDeLaSeleccion)
{
    TfFACTLETQ &f = Abrir();
    f.DesdeCliente->SetText(QStringLiteral("abc"));
    EXPECT_FALSE(f.ValidarCriteriosEtiquetasEmpaque());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].contains(QStringLiteral("Desde Cliente"))) << dialogos[0].toStdString();
    f.DesdeCliente->SetText(QStringLiteral("0"));
    f.HastaFecha->SetText(QStringLiteral("31/13/2026"));
    dialogos.clear();
    EXPECT_FALSE(f.ValidarCriteriosEtiquetasEmpaque());
    EXPECT_EQ(dialogos.size(), 1);
    f.HastaFecha->SetText(QStringLiteral("31/12/2026"));
    dialogos.clear();
    EXPECT_TRUE(f.ValidarCriteriosEtiquetasEmpaque());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
