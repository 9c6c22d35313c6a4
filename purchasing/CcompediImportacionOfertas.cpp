// TfCCOMPEDI: the import of supplier-offer lines into a new or the current order. The buyer
// chooses the lines and their quantities in the offer picker; each chosen line becomes an
// order line with the offer line's article, texts, price and discounts, and the offer line
// takes the state the picker gave it ("Aceptada" when the quantity covers what was pending,
// else "Ofertada"). An order line and its offer line's new state are written in one unit of
// work: a line that cannot be written leaves its offer line as it was, and an offer line whose
// state cannot be written takes its order line back. Each offer's global state is recomputed
// once at the end.
//
// Every chosen offer must be the order's supplier's: lines of another supplier's offer would
// be ordered at that supplier's prices from this one. Offer and line numbers reach SQL only as
// integers, and the state only quoted.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "offers/OPROIOFE.h"
#include "offers/Opromodu.h"
#include "warehouse/Almamodu.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

namespace {

const QString kProveedorDistinto = QStringLiteral("¡El Código de Proveedor debe ser igual al del registro existente!");
const QString kRegistroExiste = QStringLiteral("¡ El registro ya existe !");
const QString kEstadoNoActualizado = QStringLiteral("¡ El estado de la oferta no ha sido actualizado !");

// A line chosen in the picker.
struct LineaElegida
{
    int NumeroOferta = 0;
    int Linea = 0;
    double Cantidad = 0;
    QString Estado;
};

bool EsSi(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

// Opens a statement on the company database; null when it fails or gives no row.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sql)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sql);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open,Silencio")) || q->IsEmpty()) return nullptr;
    return q;
}

// The supplier of an offer; -1 when the offer does not exist.
qint64 ProveedorOferta(int NumeroOferta)
{
    const std::unique_ptr<TKRMQuery> q =
        Consulta(QStringLiteral("SELECT CodigoProveedor FROM OFERTAP WHERE NumeroOferta = ") + QString::number(NumeroOferta));
    return q ? q->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() : -1;
}

void ProgresoImportacion(const QString &Mensaje)
{
    TModuloDatos::MensajeProgreso(QString(), QString(), Mensaje, QString());
}

// Sets a flag for the life of the object, whatever ends the import.
class Bandera
{
public:
    explicit Bandera(bool &b) : m_b(b) { m_b = true; }
    ~Bandera() { m_b = false; }
    Bandera(const Bandera &) = delete;
    Bandera &operator=(const Bandera &) = delete;

private:
    bool &m_b;
};

// The grid zoom switched on while the lines are written (the foot and its totals hidden), and
// back as it was at the end, whatever ends the import; the progress window open for as long.
class ZoomYProgreso
{
public:
    ZoomYProgreso(TSpeedButton *Zoom, std::function<void()> Aplicar)
        : m_zoom(Zoom), m_aplicar(std::move(Aplicar)), m_antes(Zoom->isChecked())
    {
        Poner(true);
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Importación de Ofertas de Proveedor"),
                                      QStringLiteral("Importando..."), QString());
    }
    ~ZoomYProgreso()
    {
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        try {
            Poner(m_antes);
        } catch (const std::exception &) {
        }
    }
    ZoomYProgreso(const ZoomYProgreso &) = delete;
    ZoomYProgreso &operator=(const ZoomYProgreso &) = delete;

private:
    void Poner(bool Activo)
    {
        if (m_zoom->isChecked() == Activo) return;
        m_zoom->setChecked(Activo);
        m_aplicar();
    }
    TSpeedButton *m_zoom;
    std::function<void()> m_aplicar;
    bool m_antes;
};

} // namespace

void TfCCOMPEDI::pbImportar4_OfertaClick(QObject *)
{
    if (FiltroActivoCabeceras()) return;
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    const bool nuevo = EsSi(QStringLiteral("¿Desea crear un nuevo Pedido?"));
    int numero = 0;
    if (nuevo && !NumeroPedidoImportacion(numero)) return;

    // The picker, preset with the supplier of the order on screen.
    auto picker = std::make_unique<TfOPROIOFE>(this);
    ProveedorImportacionOfertas =
        Table1->Active() && !Table1->IsEmpty() ? int(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()) : 0;
    ModalidadImportacionOfertas = QStringLiteral("Proveedor");
    picker->ImportacionOfertas();
    QList<LineaElegida> elegidas;
    TKRMTable *temporal = picker->LTemporal;
    if (temporal->Active())
        for (temporal->First(); !temporal->Eof(); temporal->Next())
            elegidas.append({int(temporal->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger()),
                             int(temporal->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                             temporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                             temporal->FieldByName(QStringLiteral("Estado"))->AsString()});
    if (elegidas.isEmpty()) return;

    // Every chosen offer is the order's supplier's, checked before anything is written.
    const qint64 proveedor = nuevo              ? ProveedorOferta(elegidas.first().NumeroOferta)
                             : Table1->IsEmpty() ? -1
                                                 : Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    for (const LineaElegida &l : elegidas) {
        if (proveedor < 0 || ProveedorOferta(l.NumeroOferta) != proveedor) {
            MensajeSegunSilencio(kProveedorDistinto);
            return;
        }
    }

    Bandera importando(ImportandoOfertas);
    {
        ZoomYProgreso zoom(pbGrid_Zoom, [this] { CambiarZoom(); });
        if (nuevo && !CrearCabeceraOferta(numero, elegidas.first().NumeroOferta)) return;
        for (const LineaElegida &l : elegidas) ImportarLineaOferta(l.NumeroOferta, l.Linea, l.Cantidad, l.Estado);
        // The global state of each offer, once.
        if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor.AsignaEstadoOferta"));
        int anterior = 0;
        for (const LineaElegida &l : elegidas) {
            if (l.NumeroOferta == anterior) continue;
            anterior = l.NumeroOferta;
            MDOfProveedor->AsignaEstadoOferta(l.NumeroOferta);
        }
    }
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}

bool TfCCOMPEDI::CrearCabeceraOferta(int Numero, int NumeroOferta)
{
    const std::unique_ptr<TKRMQuery> oferta = Consulta(
        QStringLiteral("SELECT NumeroOferta, CodigoProveedor, CodigoFPago, CodigoMoneda, Cambio     , CodigoTransporte, DtoPPago, "
                       "RgoFinanciacion, DtoComercial, DtoEspecial     , TipoPortes, Nombre, RazonSocial, Direccion, CodigoPostal, "
                       "Poblacion     , Provincia, Pais, CodigoDireccionRecepcion FROM OFERTAP WHERE NumeroOferta = ")
        + QString::number(NumeroOferta));
    if (!oferta) return false;
    ProgresoImportacion(QStringLiteral("Importando Oferta ") + QString::number(NumeroOferta));
    Table1->Append();
    Table1->FieldByName(QStringLiteral("NumeroPedido"))->SetAsInteger(Numero);
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    for (const char *nombre : {"CodigoProveedor", "CodigoFPago", "CodigoMoneda", "Cambio", "CodigoTransporte", "DtoPPago",
                               "RgoFinanciacion", "DtoComercial", "DtoEspecial", "TipoPortes", "Nombre", "RazonSocial",
                               "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CodigoDireccionRecepcion"}) {
        const QString campo = QString::fromLatin1(nombre);
        Table1->FieldByName(campo)->SetValue(oferta->FieldByName(campo)->Value());
    }
    if (FormaPagoSerie != 0) Table1->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(FormaPagoSerie);
    GrabarDatos(Table1);
    if (Table1->State() != TDataSetState::dsBrowse
        || Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger() != Numero) {
        if (Table1->State() == TDataSetState::dsInsert) Table1->Cancel();
        return false;
    }
    return true;
}

void TfCCOMPEDI::ImportarLineaOferta(int NumeroOferta, int LineaOferta, double Cantidad, const QString &Estado)
{
    const std::unique_ptr<TKRMQuery> linea =
        Consulta(QStringLiteral("SELECT * FROM LOFERTAP WHERE NumeroOferta = ") + QString::number(NumeroOferta)
                 + QStringLiteral("   AND Linea = ") + QString::number(LineaOferta));
    if (!linea) return;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    ProgresoImportacion(QStringLiteral("Importando Oferta ") + QString::number(NumeroOferta) + QStringLiteral(" Linea ")
             + QString::number(LineaOferta));
    bool confirmada = false;
    {
        genemodu::UnidadTrabajo unidad;
        confirmada = GrabarLineaOferta(*linea, NumeroOferta, LineaOferta, Cantidad, Estado);
        if (confirmada) unidad.Confirmar();
    }
    // What the unit of work took back is read again.
    if (!confirmada) TModuloDatos::RefrescarTabla(Table2);
}

bool TfCCOMPEDI::GrabarLineaOferta(TDataSet &Linea, int NumeroOferta, int LineaOferta, double Cantidad, const QString &Estado)
{
    const auto de = [&Linea](const char *nombre) { return Linea.FieldByName(QString::fromLatin1(nombre)); };
    const auto a = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    const QString articulo = de("CodigoArticulo")->AsString();
    const int proveedor = int(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger());
    bool grabada = false;
    try {
        Table2->Append();
        a("Fecha")->SetValue(Variant::fromDateTime(Date()));
        for (const char *nombre : {"CodigoArticulo", "Version", "FechaEntrega", "Descripcion", "DescripcionAmpliada"})
            a(nombre)->SetValue(de(nombre)->Value());
        a("CodigoProveedor")->SetAsInteger(proveedor);
        a("Cantidad")->SetAsFloat(Cantidad);
        a("Cantidad2")->SetAsFloat(MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra"))
                                       ? MDAlmacen->ConvertirCantidad(Cantidad, articulo, QStringLiteral("CompraAMedida"))
                                       : 0.0);
        for (const char *nombre : {"Precio", "Dto1", "Dto2", "Dto3"}) a(nombre)->SetAsFloat(de(nombre)->AsFloat());
        a("Importe")->SetAsFloat(MDAlmacen->CalculaImporteLinea(
            Cantidad, de("Precio")->AsFloat(), de("Dto1")->AsFloat(), de("Dto2")->AsFloat(), de("Dto3")->AsFloat(),
            int(Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger())));
        if (!ModalidadIVASerie.isEmpty() && ModalidadIVASerie != QLatin1String("S/Cuenta")) {
            a("PorcentajeIVA")->SetAsFloat(MDAlmacen->PorcentajeIVACompra(proveedor, articulo, ModalidadIVASerie));
            a("PorcentajeRgo")->SetAsFloat(MDAlmacen->PorcentajeRgoCompra(proveedor, articulo, ModalidadIVASerie));
        } else {
            a("PorcentajeIVA")->SetAsFloat(de("PorcentajeIVA")->AsFloat());
            a("PorcentajeRgo")->SetAsFloat(de("PorcentajeRgo")->AsFloat());
        }
        a("Destino")->SetValue(de("Destino")->Value());
        a("NumeroOferta")->SetAsInteger(NumeroOferta);
        a("LineaOferta")->SetAsInteger(LineaOferta);
        if (a("Estado")->AsString().isEmpty()) a("Estado")->SetAsString(ParametroCompras("SituacionPedido"));
        Table2->Post();
        grabada = true;
    } catch (const ENoDisponible &) {
        if (Table2->State() == TDataSetState::dsInsert) Table2->Cancel();
        throw;
    } catch (const std::exception &) {
    }
    if (!grabada) {
        if (Table2->State() == TDataSetState::dsInsert) Table2->Cancel();
        MensajeSegunSilencio(kRegistroExiste);
        return false;
    }
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("UPDATE LOFERTAP SET Estado = ") + Entrecomillar(Estado) + QStringLiteral(" WHERE NumeroOferta = ")
            + QString::number(NumeroOferta) + QStringLiteral(" AND Linea = ") + QString::number(LineaOferta),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (genemodu::EsTextoError(resultado)) {
        MensajeSegunSilencio(kEstadoNoActualizado);
        return false;
    }
    return true;
}
