// The offers' text file: offers go out with their lines and come back through the form; a file
// with wrong columns lists each refused row, and a refused offer leaves none of its lines.
// Adding an offer or a line with duplication.
#include "OclioferPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class IntercambioOfertas : public FormularioOfertasCliente
{
protected:
    void TearDown() override
    {
        TModuloDatos::VisorDetalle() = nullptr;
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        FormularioOfertasCliente::TearDown();
    }
    QString Exportar(TfOCLIOFER &f)
    {
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        respuestas = {QStringLiteral("SI")};
        f.pbExportar->OnClick(f.pbExportar);
        QFile a(archivo);
        if (!a.open(QIODevice::ReadOnly)) return QString();
        return QString::fromLatin1(a.readAll());
    }
    void Escribir(const QString &texto)
    {
        QFile a(archivo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
        a.write(texto.toLatin1());
    }
    void Importar(TfOCLIOFER &f)
    {
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { vistos << titulo + u'|' + texto; };
        f.pbImportar->OnClick(f.pbImportar);
    }
    QTemporaryDir dir;
    QString archivo = dir.filePath(QStringLiteral("OFERTAS.TXT"));
    QStringList vistos;
};

// Offer 11's header has a column too many and line 10/2 a quantity that is no number: both are
// listed, offer 11's line is skipped with it, and offer 10 comes back with its good line only.
TEST_F(IntercambioOfertas, UnFicheroConColumnasErroneasListaLosFallosYNoDejaNadaAMedias)
{
    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2);
    Oferta(11);
    LineaOferta(11, 1);
    TfOCLIOFER &f = Abrir();
    QStringList filas = Exportar(f).split(QStringLiteral("\r\n"));
    ASSERT_EQ(filas.size(), 8) << filas.join(u'\n').toStdString();
    ASSERT_TRUE(filas[5].startsWith(QStringLiteral("11|0|")));
    filas[5] += QStringLiteral("SOBRA|");
    ASSERT_TRUE(filas[4].startsWith(QStringLiteral("10|2|  |TORNILLO|Pieza 2|1|")));
    filas[4].replace(QStringLiteral("|Pieza 2|1|"), QStringLiteral("|Pieza 2|uno|"));
    Escribir(filas.join(QStringLiteral("\r\n")));
    Ejecutar(QStringLiteral("DELETE FROM LOFERTA"));
    Ejecutar(QStringLiteral("DELETE FROM OFERTA"));
    TModuloDatos::RefrescarTabla(f.Table1);

    dialogos.clear();
    // Import, go on after the first failure, see the details.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    Importar(f);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOferta, CodigoCliente FROM OFERTA ORDER BY NumeroOferta")),
              QStringList{QStringLiteral("10|5")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOferta, Linea, Cantidad, Precio FROM LOFERTA ORDER BY NumeroOferta, Linea")),
              QStringList{QStringLiteral("10|1|1|2")});
    EXPECT_FALSE(f.EsImportacionDatos);
    ASSERT_EQ(vistos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(vistos[0].section(u'|', 0, 0), QStringLiteral("Incidencias producidas en la importación"));
    const QStringList incidencias = vistos[0].section(u'|', 1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(incidencias.size(), 3) << incidencias.join(u'\n').toStdString();
    EXPECT_TRUE(incidencias[0].startsWith(QStringLiteral("1 - Error grabando el registro/línea 10/2. Motivo: El dato \"uno\" del campo Cantidad no es válido")))
        << incidencias[0].toStdString();
    EXPECT_TRUE(incidencias[1].startsWith(QStringLiteral("2 - Error grabando el registro 11. Motivo: La línea tiene ")))
        << incidencias[1].toStdString();
    EXPECT_EQ(incidencias[2], QStringLiteral("3 - Línea omitida 11/1: su registro no se ha grabado."));
}

} // namespace

namespace {

using AltaOfertas = FormularioOfertasCliente;

// Adding with duplication copies the offer or line current when adding began; the new offer
// takes its own number, date and state, the new line its own number, state and price type.
TEST_F(AltaOfertas, AgregarConDuplicacionCopiaLaOfertaYLaLineaActuales)
{
    Oferta(10, 6);
    Ejecutar(QStringLiteral("UPDATE OFERTA SET SuReferencia = 'Ref. O''Brien', EstadoGlobal = 'Aceptada' WHERE NumeroOferta = 10"));
    LineaOferta(10, 1, QStringLiteral("Aceptada"), QStringLiteral("TUERCA"), 4, 3);
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET TipoPrecio = 'Proveedor', Descripcion = 'Tuerca ''especial'''"));
    TfOCLIOFER &f = Abrir();
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));

    f.Table2->First();
    f.Table2->Append();
    EXPECT_EQ(Linea("Linea"), QStringLiteral("2"));
    EXPECT_EQ(Linea("CodigoArticulo"), QStringLiteral("TUERCA"));
    EXPECT_EQ(Linea("Descripcion"), QStringLiteral("Tuerca 'especial'"));
    EXPECT_EQ(Linea("Cantidad"), QStringLiteral("4"));
    EXPECT_EQ(Linea("Estado"), QStringLiteral("Ofertada"));
    EXPECT_EQ(Linea("TipoPrecio"), QStringLiteral("Tarifa"));
    f.Table2->Cancel();

    f.AgregarClick(f.pbAgregar);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_NE(Cabecera("NumeroOferta"), QStringLiteral("10"));
    EXPECT_EQ(Cabecera("CodigoCliente"), QStringLiteral("6"));
    EXPECT_EQ(Cabecera("SuReferencia"), QStringLiteral("Ref. O'Brien"));
    EXPECT_EQ(Cabecera("EstadoGlobal"), QStringLiteral("Ofertada"));
}

} // namespace
