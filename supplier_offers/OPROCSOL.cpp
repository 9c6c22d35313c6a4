// TfOPROCSOL: its controls, columns and statement; the rest is the consultations' own.
#include "supplier_offers/OPROCSOL.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include "ui_OPROCSOL.h"

#include <QRadioButton>

// Sets up a form that lists request-for-quotation lines within ranges of supplier, own reference,
// article and two dates. The constructor copies the designed controls into members, declares the
// fields and grid columns, describes the consultation in a TDefinicion, hands that to the base
// class through Preparar and finishes with Create. The base class gets its statement through the
// Sentencia callback, where SentenciaSQL builds the text from what the edits hold at that moment.
// Columns, sort keys, totals and colours refer to fields by name, so a field they use has to be
// declared in CamposQuery under the same spelling.
TfOPROCSOL::TfOPROCSOL(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("LSolicitud")), ui(new Ui::TfOPROCSOL)
{
    // setupUi creates the widgets, so it has to run before TomarControles and the copies below,
    // which would otherwise take pointers that are not set yet.
    ui->setupUi(this);
    TomarControles(ui);
    setObjectName(QStringLiteral("fOPROCSOL"));
    EditDesdeFSolicitud = ui->EditDesdeFSolicitud;
    EditHastaFSolicitud = ui->EditHastaFSolicitud;
    EditDesdeFLimite = ui->EditDesdeFLimite;
    EditHastaFLimite = ui->EditHastaFLimite;
    PorFechaSolicitud = ui->PorFechaSolicitud;
    Pendientes = ui->Pendientes;
    Terminadas = ui->Terminadas;
    pbAccederA_Introduccion = ui->pbAccederA_Introduccion;
    PanelCantidadSolicitada = ui->PanelCantidadSolicitada;
    PanelCantidadOfertada = ui->PanelCantidadOfertada;

    using T = TFieldType;
    // CantidadOfertada and NombreProveedor are aliases given in SentenciaSQL, and FechaLimite
    // comes from the request header; renaming one of them means changing the statement as well.
    CamposQuery({{"NumeroSolicitud", T::ftInteger}, {"Linea", T::ftSmallint}, {"CodigoArticulo", T::ftString, 30},
                 {"Descripcion", T::ftString, 40}, {"DescripcionAmpliada", T::ftMemo}, {"Cantidad", T::ftFloat},
                 {"UnidadMedida", T::ftString, 5}, {"FechaEntrega", T::ftDateTime}, {"FechaLimite", T::ftDateTime},
                 {"Estado", T::ftString, 10}, {"Version", T::ftString, 20}, {"CodigoProveedor", T::ftInteger},
                 {"FechaSolicitud", T::ftDateTime}, {"NuestraReferencia", T::ftString, 20},
                 {"NombreProveedor", T::ftString, 40}, {"CantidadOfertada", T::ftFloat},
                 {"CodigoArticulo2", T::ftString, 30, true}});

    CrearColumnas(DBGrid1, {{"NuestraReferencia", "Nuestra Referencia", 139},
                                    {"NumeroSolicitud", "N Solicitud", 0},
                                    {"FechaSolicitud", "F. Solicitud", 65},
                                    {"FechaLimite", "F. Límite", 65},
                                    {"CodigoArticulo2", "Artículo", 103},
                                    {"Descripcion", "Descripción Línea", 268},
                                    {"Cantidad", "C.Solicitada", 0},
                                    {"CantidadOfertada", "C.Ofertada", 0},
                                    {"UnidadMedida", "U. Medida", 58},
                                    {"Estado", "Estado", 0},
                                    {"CodigoProveedor", "Proveedor", 60},
                                    {"NombreProveedor", "Nombre", 295}});
    TomarControlesLineas(ui);

    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha Solicitud");
    def.NombreFecha2 = QStringLiteral("Fecha Limite");
    // Each sort key ends in NumeroSolicitud and Linea, so lines that tie on supplier, date or
    // reference still have a fixed order. The button pointers are copied here by value, which is
    // why the members are filled beforehand.
    def.Opciones = {{PorProveedor, QStringLiteral("PorProveedor"), QStringLiteral("CodigoProveedor;FechaSolicitud;NumeroSolicitud;Linea")},
                    {PorFechaSolicitud, QStringLiteral("PorFechaSolicitud"), QStringLiteral("FechaSolicitud;NumeroSolicitud;Linea")},
                    {PorNuestraReferencia, QStringLiteral("PorNuestraReferencia"),
                     QStringLiteral("NuestraReferencia;NumeroSolicitud;Linea")}};
    def.CampoEstado = QStringLiteral("Estado");
    // The texts are compared with data, not shown only: they must be spelled as in the Estado
    // field, and ColoresEstado below repeats "Terminada". SentenciaSQL has no condition on the
    // state, unlike a consultation that sets EstadosEnSentencia.
    def.Estados = {{Pendientes, QStringLiteral("Pendiente")}, {Terminadas, QStringLiteral("Terminada")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos un Estado!");
    def.Totales = {{QStringLiteral("Cantidad"), PanelCantidadSolicitada, 1}, {QStringLiteral("CantidadOfertada"), PanelCantidadOfertada, 1}};
    // A line number repeats from one request to the next, so it takes both fields to identify a
    // row.
    def.CamposClave = QStringLiteral(";NumeroSolicitud;Linea");
    def.ColoresEstado = {{QStringLiteral("Terminada"), QColor(255, 0, 0)}};
    def.LineasConArticulo = true;
    def.PerfilGruposAnalisis = QStringLiteral("Articulo");
    def.ConexionGruposAnalisis = QStringLiteral("ARTICULO=CodigoArticulo");
    def.TituloIntroduccion = QStringLiteral("Introducción de Solicitudes de Oferta");
    // The entry form is named by text, so the compiler does not notice if its class or object name
    // changes.
    def.ClaseIntroduccion = QStringLiteral("TfOPROSOLI");
    def.FormaIntroduccion = QStringLiteral("fOPROSOLI");
    def.CampoDocumento = QStringLiteral("NumeroSolicitud");
    def.NombreListado = QStringLiteral("C.Solicitudes");
    def.TituloListado = QStringLiteral("Consulta de Solicitudes");
    // The callback captures this and reads the edits when it is called, so a later run picks up
    // ranges typed since the previous one.
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_Introduccion, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFSolicitud, EditHastaFSolicitud, EditDesdeProveedor, EditHastaProveedor, EditDesdeFLimite,
              EditHastaFLimite, EditDesdeNuestraReferencia, EditHastaNuestraReferencia, EditDesdeArticulo, EditHastaArticulo},
             std::move(def));
    // The popup menu belongs to the whole form.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt emits this signal only under the CustomContextMenu policy set above. The point arrives
    // relative to the form while the menu is placed on the screen: with the form's corner at (200,
    // 100), a click at (15, 40) opens it at (215, 140).
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = mapToGlobal(p);
        PopupMenu1->Popup(global.x(), global.y());
    });
    EditDesdeProveedor->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeProveedor, QStringLiteral("PROVEEDR")); };
    EditDesdeArticulo->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeArticulo, QStringLiteral("ARTICULO")); };
    EditDesdeArticulo->OnExit = [this](QObject *) { CopiarAlSalir(EditDesdeArticulo, EditHastaArticulo, false); };
    Create();
}

TfOPROCSOL::~TfOPROCSOL()
{
    // Frees only the structure of pointers; the widgets are children of the form and go with it in
    // the QWidget destructor, which runs later.
    delete ui;
}

QString TfOPROCSOL::SentenciaSQL(const QString &Join, const QString &Where) const
{
    // S.FechaLimite follows directly, so the base text has to end ready for another column; the
    // columns added after it bring their own leading comma.
    QString s = SeleccionLineasConComponente() + QStringLiteral("S.FechaLimite ");
    // Adds up the offers made for this line: offers of 40 and 60 give 100, and a line without
    // offers gives NULL, not 0. A subquery keeps one row per request line; joining LOFERTAP would
    // repeat a line with two offers and count its Cantidad twice in the totals.
    s += QStringLiteral(",(SELECT SUM(Cantidad) FROM LOFERTAP WHERE NumeroSolicitud = S.NumeroSolicitud AND LineaSolicitud = "
                        "L.Linea) AS CantidadOfertada ");
    // Looked up in a subquery so that a line whose supplier code is not in PROVEEDR stays in the
    // list with an empty name.
    s += QStringLiteral(",(SELECT Nombre FROM PROVEEDR WHERE Codigo = L.CodigoProveedor) AS NombreProveedor ");
    s += QStringLiteral(" FROM LSOLICTD L JOIN SOLICTD S ON L.NumeroSolicitud = S.NumeroSolicitud ");
    // The WHERE that follows has no leading blank, so a non-empty Join has to end in one.
    s += Join;
    // Both ends of each range are included, and a NULL supplier, reference or request date fails
    // the comparison and leaves the line out. The text ends in AND, so CondicionFecha2 has to
    // supply a complete condition.
    s += QStringLiteral("WHERE ") + CondicionArticulo(QStringLiteral("L.CodigoArticulo")) + QStringLiteral(" AND ")
        + QStringLiteral("L.CodigoProveedor >= ") + Entero(EditDesdeProveedor) + QStringLiteral(" AND ")
        + QStringLiteral("L.CodigoProveedor <= ") + Entero(EditHastaProveedor) + QStringLiteral(" AND ")
        + QStringLiteral("L.NuestraReferencia >= ") + Texto(EditDesdeNuestraReferencia) + QStringLiteral(" AND ")
        + QStringLiteral("L.NuestraReferencia <= ") + Texto(EditHastaNuestraReferencia) + QStringLiteral(" AND ")
        + QStringLiteral("L.FechaSolicitud >= ") + Fecha(EditDesdeFSolicitud) + QStringLiteral(" AND ")
        + QStringLiteral("L.FechaSolicitud <= ") + Fecha(EditHastaFSolicitud) + QStringLiteral(" AND ");
    s += CondicionFecha2(QStringLiteral("S.FechaLimite"));
    // Where is added without brackets, so a condition with OR at its top level must bring its own
    // or it would escape the ranges above.
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    return s;
}
