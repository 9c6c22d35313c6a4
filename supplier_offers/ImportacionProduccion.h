#pragma once
// What the request and offer entries share to turn production needs into document lines: the
// lists of work-order units and of a manufacturing order's components or external operations
// still to be bought, the searches of route operations and route components, the supplier a
// new document is addressed to, and a watch on the posts of the document's lines.
//
// A number typed by the user reaches SQL only once it reads as a whole number; codes read from
// the database reach it only quoted. A unit already named by a purchase-order line ("UC:" or
// "UE:" + work order + "/" + unit in LPEDIDOC.Destino) is not offered, whatever other order
// lines hold in Destino (empty destinations included).
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;

// The text read as a whole number, blanks around it allowed; false for anything else ("12 OR
// 1=1" included).
bool LeerEnteroTecleado(const QString &Texto, qint64 &Numero);

// A quantity of a list row (FloatToStr's text, with "." or the regional "," as decimal point);
// 0 when it does not read.
double LeerCantidadLista(const QString &Texto);

// The rows a list gave back, without empty ones.
QStringList FilasElegidas(const QString &Resultado);

// Units of open work orders (Modo "UC": commercial units of UDADCOM, "UE": external units of
// UDADEXT) that no purchase-order line names yet, shown in the kernel's list
// "Selección de Unidades Comerciales" or "Selección de Unidades Externas"; Orden >= 0 keeps
// that work order's units only. The accepted row (order, unit, article or operation,
// description, quantity, supplier joined by "|"), or nothing.
QString SeleccionUnidadesOrdenTrabajoProduccion(const QString &Modo, qint64 Orden);

// Components (Modo "OFC", several may be chosen) or external operations ("OFE", one) of the
// open manufacturing order, shown in the kernel's list; rows of order, sequence, component or
// operation, description, quantity, supplier (the operation's process code) and order
// quantity joined by "|", one per line, or nothing.
QString SeleccionOrdenFabricacionProduccion(const QString &Modo, qint64 Orden);

// A route operation of type "Externa" chosen in the record search of OPERCION, with its
// process code as supplier. False when the search is abandoned or its answer names no
// operation.
struct TOperacionRutaElegida
{
    QString Articulo;
    QString Ruta;
    qint64 Operacion = 0;
    QString Proveedor;
};
bool ElegirOperacionRutaExterna(TOperacionRutaElegida &Elegida);

// A route component chosen in the record search of COMPONEN, with the component's supplier.
struct TComponenteRutaElegido
{
    QString Articulo;
    QString Ruta;
    qint64 Secuencia = 0;
    QString Componente;
    QString Proveedor;
};
bool ElegirComponenteRuta(TComponenteRutaElegido &Elegido);

// The operation's description, read with its key quoted; empty when it cannot be read.
QString DescripcionOperacionRuta(const QString &Articulo, const QString &Ruta, qint64 Operacion);
// The article's description and supplier, read with its code quoted; empty when none.
QString DescripcionArticulo(const QString &Articulo);
QString ProveedorArticulo(const QString &Articulo);

// PROVEEDR holds the supplier.
bool ExisteProveedor(qint64 Codigo);

// The supplier of a new document: the code production names when PROVEEDR holds it; otherwise
// the question "¡No existe el proveedor <code> asociado!. ¿Desea asignar uno nuevo?" and, on
// "SI", the supplier chosen in the record search of PROVEEDR. False when there is none.
bool ProveedorDocumentoNuevo(const QString &Proveedor, qint64 &Codigo);

// While it lives, counts the posts of the data set (its AfterPost chained, put back at the end).
class TVigiaGrabaciones
{
public:
    explicit TVigiaGrabaciones(TDataSet *DataSet);
    ~TVigiaGrabaciones();
    TVigiaGrabaciones(const TVigiaGrabaciones &) = delete;
    TVigiaGrabaciones &operator=(const TVigiaGrabaciones &) = delete;
    int Grabaciones() const { return m_grabaciones; }

private:
    TDataSet *m_dataSet;
    std::function<void(TDataSet *)> m_anterior;
    int m_grabaciones = 0;
};

// Sets a flag for the life of the object, whatever ends it.
class TBanderaImportacion
{
public:
    explicit TBanderaImportacion(bool &Bandera) : m_bandera(Bandera) { m_bandera = true; }
    ~TBanderaImportacion() { m_bandera = false; }
    TBanderaImportacion(const TBanderaImportacion &) = delete;
    TBanderaImportacion &operator=(const TBanderaImportacion &) = delete;

private:
    bool &m_bandera;
};
