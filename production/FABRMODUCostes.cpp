// TMDFabricacion: planned and real costs of a work order by unit kind, its real valuation,
// the number of the next order (by series when the parameters ask for it), and the read-only
// detail views of the reports, purchase orders and delivery notes behind an order or unit.
#include "production/FABRMODU.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "production/FABRMODUSQL.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

using almacen::Literal;

namespace {

double Numero(const QString &Sentencia)
{
    return produccion::NumeroDe(produccion::PrimerDato(Sentencia));
}

struct ColumnaDetalle
{
    const char *titulo, *campo;
    int ancho;
};

// A new detail viewer with its caption and columns, the grid detached.
TfGENEVDET *NuevoDetalle(const QString &Titulo, const QList<ColumnaDetalle> &Columnas)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEVDET"));
    fGENEVDET = new TfGENEVDET(QCoreApplication::instance());
    TfGENEVDET *detalle = fGENEVDET;
    detalle->setWindowTitle(Titulo);
    detalle->DBGrid1->SetDataSource(nullptr);
    detalle->DBGrid1->Columns().Clear();
    for (const ColumnaDetalle &c : Columnas) {
        TColumn *columna = detalle->DBGrid1->Columns().Add();
        columna->Title().SetCaption(QString::fromUtf8(c.titulo));
        columna->SetFieldName(QString::fromLatin1(c.campo));
        columna->SetWidth(c.ancho);
    }
    return detalle;
}

// A table view: the viewer's table on the table, by the index, restricted to the range.
void MostrarTabla(TfGENEVDET *Detalle, const QString &Tabla, const QString &Indice, const QList<TVarRec> &Desde,
                  const QList<TVarRec> &Hasta)
{
    QPointer<TfGENEVDET> detalle = Detalle;
    detalle->TablaDetalle->Close();
    detalle->TablaDetalle->SetTableName(TModuloDatos::NombreTablaReal(Tabla));
    if (!fGENEINIC->AperturaTablaOK(detalle->TablaDetalle)) {
        delete detalle.data();
        return;
    }
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    detalle->DataSource1->SetDataSet(detalle->TablaDetalle);
    detalle->TablaDetalle->SetIndexName(TModuloDatos::IndexNameReal(detalle->TablaDetalle, Indice));
    detalle->TablaDetalle->SetRange(Desde, Hasta);
    detalle->ShowModal();
}

QString Titulo(const char *Texto, int Orden, const QString &Unidad)
{
    QString t = QString::fromUtf8(Texto) + QString::number(Orden);
    if (!Unidad.isEmpty()) t += QStringLiteral(" Unidad: ") + Unidad;
    return t;
}

} // namespace

void TMDFabricacion::CalculaCostesOT(int NumeroOrden, TDateTime DesdeFecha, TDateTime HastaFecha, double &CostePrevistoCOM,
                                     double &CosteRealCOM, double &CostePrevistoINT, double &CosteRealINT, double &CostePrevistoEXT,
                                     double &CosteRealEXT)
{
    CostePrevistoCOM = CosteRealCOM = CostePrevistoINT = CosteRealINT = CostePrevistoEXT = CosteRealEXT = 0;
    if (NumeroOrden == 0) return;
    const QString orden = QString::number(NumeroOrden);
    CosteRealCOM = produccion::NumeroDe(SituacionUnidadCOM(NumeroOrden, QString(), DesdeFecha, HastaFecha)[1]);
    CosteRealINT = produccion::NumeroDe(SituacionUnidadINT(NumeroOrden, QString(), DesdeFecha, HastaFecha, QString())[1]);
    CosteRealEXT = produccion::NumeroDe(SituacionUnidadEXT(NumeroOrden, QString(), DesdeFecha, HastaFecha)[1]);
    CostePrevistoCOM = Numero(QStringLiteral("SELECT SUM(Importe) FROM UDADCOM WHERE NumeroOrden = ") + orden);
    CostePrevistoINT = Numero(QStringLiteral("SELECT SUM(Tiempo * Tarifa) FROM UDADINT WHERE NumeroOrden = ") + orden
                              + QStringLiteral(" AND TipoOperacion <> 'Control'"));
    CostePrevistoEXT = Numero(QStringLiteral("SELECT SUM((ISNULL(PrecioTrabajos, 0) + ISNULL(PrecioMateriales, 0)) * Cantidad) FROM "
                                             "UDADEXT WHERE NumeroOrden = ")
                              + orden);
}

double TMDFabricacion::ValoracionRealOrden(int NumeroOrden)
{
    const QString orden = QString::number(NumeroOrden);
    const double materiales = Numero(QStringLiteral("SELECT SUM(Importe) FROM PARTMATF WHERE NumeroOrden = ") + orden);
    const double externos = Numero(QStringLiteral("SELECT SUM(CASE WHEN ISNULL(E.Cambio, 0) <> 0 THEN L.Importe * E.Cambio ELSE "
                                                  "L.Importe END) FROM LENTRADA L INNER JOIN ENTRADA E ON E.NumeroRegistro = "
                                                  "L.NumeroRegistro WHERE L.Destino LIKE ")
                                   + Literal(QStringLiteral("UE:") + orden + QStringLiteral("/%")));
    const double partes =
        Parametro("IncluirGastosEnCostes") == QLatin1String("SI")
            ? Numero(QStringLiteral("SELECT SUM(ISNULL(P.Importe, 0) + ISNULL(P.ImporteGastos, 0) + ISNULL(P.Kilometros, 0) * "
                                    "ISNULL(O.PrecioKilometro, 0)) FROM PARTEF P LEFT OUTER JOIN ORDENF O ON O.NumeroOrden = "
                                    "P.NumeroOrden WHERE P.NumeroOrden = ")
                     + orden)
            : Numero(QStringLiteral("SELECT SUM(Importe) FROM PARTEF WHERE NumeroOrden = ") + orden);
    return materiales + externos + partes;
}

int TMDFabricacion::NuevoNumeroOrden(int CodigoSerie)
{
    if (Parametros && Parametros->Active()) TModuloDatos::RefrescarTabla(Parametros);
    if (Parametro("Series") != QLatin1String("SI"))
        return int(Numero(QStringLiteral("SELECT MAX(NumeroOrden) FROM ORDENF"))) + 1;
    const auto serie = produccion::Consulta(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE WHERE Codigo = ")
                                            + Literal(QString::number(CodigoSerie)));
    if (!serie || serie->Eof()) return -1;
    int digitos = int(produccion::NumeroDe(serie->Fields().at(1)->Value()));
    if (digitos < 4 || digitos > 9) digitos = 9;
    const QString codigo = QString::number(CodigoSerie);
    const QString minimo = (codigo + QStringLiteral("000000000")).left(digitos);
    const QString maximo = (codigo + QStringLiteral("999999999")).left(digitos);
    const Variant mayor = produccion::PrimerDato(QStringLiteral("SELECT MAX(NumeroOrden) FROM ORDENF WHERE ")
                                                 + ConstruirFiltroRango(QStringLiteral("NumeroOrden"), minimo, maximo,
                                                                        QStringLiteral("ftInteger")));
    if (mayor.isNullOrEmpty()) return minimo.toInt() + 1;
    return int(produccion::NumeroDe(mayor)) + 1;
}

void TMDFabricacion::VerDetallePartes(int NumeroOrden, const QString &Unidad)
{
    QList<ColumnaDetalle> columnas;
    if (Unidad.isEmpty()) columnas << ColumnaDetalle{"Unidad", "Unidad", 40};
    columnas << ColumnaDetalle{"Operario", "CodigoOperario", 45} << ColumnaDetalle{"Fecha", "Fecha", 62}
             << ColumnaDetalle{"Hora", "Hora", 48} << ColumnaDetalle{"C.Proceso", "CodigoProceso", 67}
             << ColumnaDetalle{"C.Operación", "CodigoOperacion", 67} << ColumnaDetalle{"Tiempo", "Tiempo", 64};
    TfGENEVDET *detalle = NuevoDetalle(Titulo("Detalle de Partes de Trabajo de la Orden: ", NumeroOrden, Unidad), columnas);
    if (Unidad.isEmpty())
        MostrarTabla(detalle, QStringLiteral("PARTEF"), QStringLiteral("Clave2"), {TVarRec(NumeroOrden)}, {TVarRec(NumeroOrden)});
    else
        MostrarTabla(detalle, QStringLiteral("PARTEF"), QStringLiteral("Clave2"), {TVarRec(NumeroOrden), TVarRec(Unidad)},
                     {TVarRec(NumeroOrden), TVarRec(Unidad)});
}

void TMDFabricacion::VerDetallePedidos(int NumeroOrden, const QString &Unidad, const QString &TipoUnidad)
{
    TfGENEVDET *detalle = NuevoDetalle(Titulo("Detalle de Pedidos de la Orden: ", NumeroOrden, Unidad),
                                       {{"N.Pedido", "NumeroPedido", 60},
                                        {"Línea", "Linea", 32},
                                        {"Fecha", "Fecha", 62},
                                        {"C.Artículo", "CodigoArticulo", 76},
                                        {"Descripción", "Descripcion", 156},
                                        {"F.Entrega", "FechaEntrega", 62},
                                        {"Cantidad", "Cantidad", 50},
                                        {"Estado", "Estado", 56}});
    const QString prefijo = (TipoUnidad == QLatin1String("COM") ? QStringLiteral("UC:") : QStringLiteral("UE:"))
                            + QString::number(NumeroOrden) + u'/';
    if (Unidad.isEmpty())
        MostrarTabla(detalle, QStringLiteral("LPEDIDOC"), QStringLiteral("Clave6"), {TVarRec(prefijo)},
                     {TVarRec(prefijo + u'z')});
    else
        MostrarTabla(detalle, QStringLiteral("LPEDIDOC"), QStringLiteral("Clave6"), {TVarRec(prefijo + Unidad)},
                     {TVarRec(prefijo + Unidad)});
}

void TMDFabricacion::VerDetallePartesMateriales(int NumeroOrden, const QString &Unidad, const QString &)
{
    QList<ColumnaDetalle> columnas{{"N.Parte", "NumeroParte", 64}};
    if (Unidad.isEmpty()) columnas << ColumnaDetalle{"Unidad", "Unidad", 40};
    columnas << ColumnaDetalle{"Artículo", "CodigoArticulo", 100} << ColumnaDetalle{"Descripción", "Descripcion", 180}
             << ColumnaDetalle{"Fecha", "Fecha", 62} << ColumnaDetalle{"Cantidad", "Cantidad", 64};
    TfGENEVDET *detalle = NuevoDetalle(Titulo("Detalle de Partes de Materiales de la Orden: ", NumeroOrden, Unidad), columnas);
    if (Unidad.isEmpty())
        MostrarTabla(detalle, QStringLiteral("PARTMATF"), QStringLiteral("Clave2"), {TVarRec(NumeroOrden)}, {TVarRec(NumeroOrden)});
    else
        MostrarTabla(detalle, QStringLiteral("PARTMATF"), QStringLiteral("Clave2"), {TVarRec(NumeroOrden), TVarRec(Unidad)},
                     {TVarRec(NumeroOrden), TVarRec(Unidad)});
}

void TMDFabricacion::VerAlbaranesOrden(int NumeroOrden, const QString &ListaAlbaranes)
{
    QPointer<TfGENEVDET> detalle = NuevoDetalle(QStringLiteral("Detalle de Albaranes de la Orden: ") + QString::number(NumeroOrden),
                                                {{"N.Albarán", "NumeroAlbaran", 53},
                                                 {"Línea", "Linea", 33},
                                                 {"Fecha", "Fecha", 57},
                                                 {"AL", "CodigoAlmacenSalida", 17},
                                                 {"Descripción", "Descripcion", 150},
                                                 {"Cantidad", "Cantidad", 47},
                                                 {"Precio", "Precio", 57},
                                                 {"Importe", "Importe", 60},
                                                 {"Lote", "NumeroLote", 77},
                                                 {"N.Factura", "NumeroFactura", 51},
                                                 {"Versión", "Version", 40}});
    const QStringList lineas = ListaAlbaranes.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    if (!lineas.isEmpty()) {
        QStringList condiciones;
        bool valida = true;
        for (const QString &l : lineas) {
            const int barra = l.indexOf(u'/');
            int albaran = 0, linea = 0;
            // Only numbers reach the statement: a line that is not "note/line" cannot run.
            if (barra < 0 || !produccion::EnteroDe(l.left(barra), albaran) || !produccion::EnteroDe(l.mid(barra + 1), linea)) {
                valida = false;
                break;
            }
            condiciones << QStringLiteral("(L.NumeroAlbaran = %1 AND L.Linea = %2)").arg(albaran).arg(linea);
        }
        detalle->QueryDetalle->Close();
        detalle->QueryDetalle->SetDatabaseName(fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
        detalle->QueryDetalle->SetSQLText(QStringLiteral("SELECT L.NumeroAlbaran, L.Linea, A.Fecha, L.CodigoAlmacenSalida, L.Descripcion, "
                                                         "L.Cantidad, L.Precio, L.Importe, L.NumeroLote, L.NumeroFactura, L.Version "
                                                         "FROM LALBARAN L LEFT OUTER JOIN ALBARAN A ON A.NumeroAlbaran = "
                                                         "L.NumeroAlbaran WHERE ")
                                          + condiciones.join(QStringLiteral(" OR ")));
        bool abierta = valida;
        if (valida) {
            try {
                detalle->QueryDetalle->Open();
            } catch (const std::exception &) {
                abierta = false;
            }
        }
        if (!abierta) {
            MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la sentencia SQL!"));
            delete detalle.data();
            return;
        }
        detalle->DataSource1->SetDataSet(detalle->QueryDetalle);
    }
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    detalle->ShowModal();
}
