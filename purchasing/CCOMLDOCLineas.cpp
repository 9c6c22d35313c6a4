// TfCCOMLDOC: the rows of LTemporal, one per order line (numbered from 1 in line order), with
// the article's or the manufacturing operation's units and packages, the supplier's code for
// the article and, for a valued order, prices, discounts and amounts.
#include "purchasing/CCOMLDOC.h"

#include "purchasing/CCOMLDOCValores.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/StrConvert.h"

#include <cmath>
#include <memory>
#include "platform/rtl/Crlf.h"

using namespace ccomldoc;

namespace {


// Element i of a look-up's array, empty when there is none.
QString Elemento(const Variant &Valores, int i)
{
    return Valores.isArray() && i < Valores.count() ? Valores[i].toString() : QString();
}

// Packages for a quantity: the quotient rounded up; a quotient that is no finite number is 1.
double Bultos(double Cantidad, int PorEnvase)
{
    const double cociente = Cantidad / PorEnvase;
    if (!std::isfinite(cociente)) return 1;
    const double entero = std::trunc(cociente);
    return cociente != entero ? entero + 1 : entero;
}

// A manufacturing operation bought from the supplier ("OF:" article): its order, sequence,
// component, route, operation, units and packages. Its control range is returned.
QString LineaOperacion(TDataSet *Lin, const TDataSet *Linea)
{
    const QString articulo = TextoCampo(Linea, "CodigoArticulo");
    int orden = 0, secuencia = 0;
    const bool hayOrden = TryStrToInt(ObtenerParteReferencia(QStringLiteral("OF"), articulo), orden);
    const bool haySecuencia = TryStrToInt(ObtenerParteReferencia(QStringLiteral("SEC"), articulo), secuencia);
    if (hayOrden) Escribir(Lin, QStringLiteral("NumeroOrden"), Variant(orden));
    if (haySecuencia) Escribir(Lin, QStringLiteral("NumeroSecuencia"), Variant(secuencia));
    // Other text than integers in the reference finds no operation.
    if (!hayOrden || !haySecuencia || !ModuloDatos) return QString();
    QString gama;
    try {
        const QString clave = QString::number(orden) + u';' + QString::number(secuencia);
        const Variant operacion = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OORDEN"), clave,
                                                                    QStringLiteral("CodigoComponente;NumeroOperacion"));
        if (operacion.isNull()) return QString();
        gama = Elemento(ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OORDEN"), clave, QStringLiteral("CodigoGama")), 0);
        const QString componente = Elemento(operacion, 0);
        const QString numeroOperacion = Elemento(operacion, 1);
        Escribir(Lin, QStringLiteral("CodigoArticuloSub"), Variant(componente));
        const QString ruta = Consultar(QStringLiteral("SELECT CodigoRuta FROM ORDEN   WHERE Numero=")
                                       + Entrecomillar(QString::number(orden)))
                                 .section(kCRLF, 0, 0);
        EscribirTexto(Lin, QStringLiteral("CodigoRuta"), ruta);
        Escribir(Lin, QStringLiteral("NumeroOperacion"), Variant(EnteroODefecto(numeroOperacion, 0)));
        const Variant componenteArt = ModuloDatos->MirarRegistroSinTabla(
            QStringLiteral("ARTICULO"), componente, QStringLiteral("UnidadMedida;CodigoEnvaseInterno;CantidadPorEnvaseInterno"));
        if (!componenteArt.isNull()) {
            EscribirTexto(Lin, QStringLiteral("UnidadMedida"), Elemento(componenteArt, 0));
            EscribirTexto(Lin, QStringLiteral("CodigoEnvaseInterno"), Elemento(componenteArt, 1));
            const int porEnvase = EnteroODefecto(Elemento(componenteArt, 2), 0);
            if (porEnvase > 0)
                Escribir(Lin, QStringLiteral("NumeroBultos"),
                         Variant(Bultos(Linea->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), porEnvase)));
        }
        const Variant unidad = ModuloDatos->MirarRegistroSinTabla(
            QStringLiteral("PROVOPE"),
            QStringList{TextoCampo(Linea, "CodigoProveedor"), componente, ruta, numeroOperacion}.join(u';'),
            QStringLiteral("UnidadMedida"));
        if (!unidad.isNull()) Escribir(Lin, QStringLiteral("UnidadMedida"), Variant(Elemento(unidad, 0)));
    } catch (const std::exception &) {
    }
    return gama;
}

} // namespace

QString TfCCOMLDOC::ScriptLTemporal()
{
    static const struct
    {
        int n;
        const char *columna;
    } columnas[] = {{1, "NumeroPedido/ftInteger/0/*"},   {2, "Linea/ftSmallint/0/*"},
                    {3, "LineaMemo/ftSmallint/0/*"},     {4, "CodigoArticulo/ftString/30"},
                    {5, "Version/ftString/20"},          {6, "CodigoAlternativo/ftString/30"},
                    {7, "CodigoAlternativo2/ftString/30"}, {8, "Descripcion/ftMemo/10"},
                    {9, "Cantidad/ftFloat/0"},           {10, "Precio/ftFloat/0"},
                    {11, "Dto1/ftFloat/0"},              {12, "Dto2/ftFloat/0"},
                    {13, "Dto3/ftFloat/0"},              {14, "Importe/ftFloat/0"},
                    {15, "PrecioNeto/ftFloat/0"},        {16, "FechaEntrega/ftDateTime/0"},
                    {17, "PorcentajeIVA/ftFloat/0"},     {18, "PorcentajeRgo/ftFloat/0"},
                    {19, "Estado/ftString/10"},          {20, "Destino/ftString/50"},
                    {21, "LineaPedido/ftSmallint/0"},    {22, "DescripcionAmpliada/ftMemo/10"},
                    {23, "UnidadMedida/ftString/5"},     {24, "NumeroOrden/ftInteger/0"},
                    {25, "NumeroSecuencia/ftInteger/0"}, {26, "Unidad/ftString/10"},
                    {27, "CodigoEnvaseInterno/ftString/30"}, {28, "NumeroBultos/ftFloat/0"},
                    {29, "CodigoArticuloSub/ftString/30"}, {30, "CodigoRuta/ftString/20"},
                    {31, "NumeroOperacion/ftInteger/0"}, {32, "CodigoProveedor/ftInteger/0"},
                    {34, "Cantidad2/ftFloat/0"}};
    QString script = QStringLiteral("Tabla Temporal 1") + kCRLF;
    for (const auto &c : columnas) script += QStringLiteral("/C/%1/").arg(c.n) + QString::fromLatin1(c.columna) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroPedido;Linea;LineaMemo") + kCRLF;
}

QString TfCCOMLDOC::DescripcionLinea(const QString &Configuracion, const QString &Descripcion,
                                     const QString &DescripcionAmpliada, const QString &GamaControl)
{
    return valoreslistado::DescripcionLinea(Configuracion, Descripcion, DescripcionAmpliada, GamaControl);
}

void TfCCOMLDOC::GenerarLineasPedido(TfGENELIMP &Motor, int NumeroPedido, bool Valorado)
{
    auto lineas = std::make_unique<TKRMQuery>(nullptr);
    lineas->SetSQLText(QStringLiteral("SELECT * FROM LPEDIDOC WHERE NumeroPedido = ") + QString::number(NumeroPedido)
                       + FiltroLineasAImprimir() + QStringLiteral(" ORDER BY Linea"));
    if (!TModuloDatos::EjecutarQuery(lineas.get(), QStringLiteral("Open"))) return;
    const QString configuracion =
        MDCompras && MDCompras->Parametros && MDCompras->Parametros->Active()
            ? MDCompras->Parametros->FieldByName(QStringLiteral("CfgDescripcionPedidoC"))->AsString()
            : QString();
    const bool udAlternativa = ModuloDatos && ModuloDatos->ParamGeneralesCantidadUdAltCompra->AsString() == QLatin1String("SI");
    TKRMTable *lin = Motor.LTemporal;
    int contador = 1;
    for (lineas->First(); !lineas->Eof(); lineas->Next(), ++contador) {
        const TDataSet *linea = lineas.get();
        const QString articulo = TextoCampo(linea, "CodigoArticulo");
        const QString destino = TextoCampo(linea, "Destino");
        // 1.
        lin->Append();
        Copiar(lin, lineas.get(), {"NumeroPedido", "CodigoArticulo", "Version", "CodigoProveedor"});
        Escribir(lin, QStringLiteral("Linea"), Variant(contador));
        Escribir(lin, QStringLiteral("LineaMemo"), Variant(0));
        // 2.
        QString gama;
        if (articulo.contains(QLatin1String("OF:"))) {
            gama = LineaOperacion(lin, linea);
        } else if (destino.contains(QLatin1String("UC:")) || destino.contains(QLatin1String("UE:"))) {
            Escribir(lin, QStringLiteral("NumeroOrden"),
                     Variant(EnteroODefecto(ObtenerElemento(0, ObtenerParteReferencia(QStringLiteral("Doc"), destino),
                                                            QStringLiteral("/")),
                                            0)));
            EscribirTexto(lin, QStringLiteral("Unidad"), ObtenerParteReferencia(QStringLiteral("Lin"), destino));
        } else if (ModuloDatos) {
            const Variant art = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), articulo,
                                                                  QStringLiteral("CodigoGama;CodigoEnvaseInterno"));
            if (!art.isNull()) {
                gama = Elemento(art, 0);
                EscribirTexto(lin, QStringLiteral("CodigoEnvaseInterno"), Elemento(art, 1));
            }
        }
        // 3, 4.
        Escribir(lin, QStringLiteral("Descripcion"),
                 Variant(DescripcionLinea(configuracion, TextoCampo(linea, "Descripcion"), TextoCampo(linea, "DescripcionAmpliada"), gama)));
        Copiar(lin, lineas.get(), {"DescripcionAmpliada"});
        // 5.
        if (MDAlmacen) {
            const Variant especificacion = MDAlmacen->MirarEspecificacionProveedor(
                linea->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), articulo, QStringLiteral("CodigoAlternativo"), 1);
            const QString alternativo = especificacion.isArray() ? Elemento(especificacion, 0) : especificacion.toString();
            EscribirTexto(lin, QStringLiteral("CodigoAlternativo"), alternativo);
        }
        // 6.
        Copiar(lin, lineas.get(), {"Cantidad", "Cantidad2", "FechaEntrega", "Estado", "Destino"});
        // 7.
        if (Valorado) {
            Copiar(lin, lineas.get(), {"Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"});
            const double cantidad = linea->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
            if (cantidad != 0)
                Escribir(lin, QStringLiteral("PrecioNeto"),
                         Variant(linea->FieldByName(QStringLiteral("Importe"))->AsFloat() / cantidad));
        }
        // 8.
        Escribir(lin, QStringLiteral("LineaPedido"), linea->FieldByName(QStringLiteral("Linea"))->Value());
        // 9.
        if (ModuloDatos) {
            const Variant art = ModuloDatos->MirarRegistroSinTabla(
                QStringLiteral("ARTICULO"), articulo, QStringLiteral("UnidadMedida;UnidadAlternativaCompra;CodigoAlternativo"));
            if (!art.isNull()) {
                const QString compra = Elemento(art, 1);
                Escribir(lin, QStringLiteral("UnidadMedida"), Variant(udAlternativa && !compra.isEmpty() ? compra : Elemento(art, 0)));
                if (lin->FieldByName(QStringLiteral("CodigoAlternativo"))->AsString().isEmpty())
                    EscribirTexto(lin, QStringLiteral("CodigoAlternativo"), Elemento(art, 2));
                const QString alternativo = lin->FieldByName(QStringLiteral("CodigoAlternativo"))->AsString();
                Escribir(lin, QStringLiteral("CodigoAlternativo2"), Variant(alternativo.isEmpty() ? articulo : alternativo));
            }
        }
        // 10.
        lin->Post();
    }
}
