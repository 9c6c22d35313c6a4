#include "genew/dialogos/Generesp.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_Generesp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

QString NombreTablaResponsabilidad;
QString ClaveTablaResponsabilidad;
QPoint PosicionVentanaResponsabilidad;

namespace {

bool EnEdicion(const TKRMTable *t)
{
    return t->State() == TDataSetState::dsEdit || t->State() == TDataSetState::dsInsert;
}

TField *Campo(TKRMTable *t, const char *nombre)
{
    return t->FieldByName(QString::fromLatin1(nombre));
}

// The first value of a search's answer (a key array or a single value), empty when cancelled.
QString PrimeraClave(const Variant &v)
{
    if (v.isNullOrEmpty()) return QString();
    if (v.isArray()) return v.count() > 0 ? v[0].toString() : QString();
    return v.toString();
}

} // namespace

TfGENERESP::TfGENERESP(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENERESP)
{
    ui->setupUi(this);
    PanelRegistradoPor = ui->PanelRegistradoPor;
    PanelRealizadoPor = ui->PanelRealizadoPor;
    PanelAprobadoPor = ui->PanelAprobadoPor;
    RegistradoPor = ui->RegistradoPor;
    RealizadoPor = ui->RealizadoPor;
    AprobadoPor = ui->AprobadoPor;
    FechaRegistro = ui->FechaRegistro;
    FechaRealizacion = ui->FechaRealizacion;
    FechaAprobacion = ui->FechaAprobacion;
    pbAsignar_RealizadoPor = ui->pbAsignar_RealizadoPor;
    pbCancelar_RealizadoPor = ui->pbCancelar_RealizadoPor;
    pbAsignar_AprobadoPor = ui->pbAsignar_AprobadoPor;
    pbCancelar_AprobadoPor = ui->pbCancelar_AprobadoPor;
    pbGrabar = ui->pbGrabar;
    pbCancelar = ui->pbCancelar;

    Table1 = new TKRMTable(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("dbo.RESPDOC"));
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);
    Operario = new TKRMTable(this);
    Operario->setObjectName(QStringLiteral("Operario"));
    Operario->SetTableName(QStringLiteral("dbo.OPERARIO"));
    for (TDBEdit *fecha : {FechaRegistro, FechaRealizacion, FechaAprobacion}) {
        fecha->SetDataSource(DataSource1);
        fecha->SetDataField(fecha->objectName());
    }

    pbAsignar_RealizadoPor->OnClick = [this](QObject *s) { pbAsignar_RealizadoPorClick(s); };
    pbAsignar_AprobadoPor->OnClick = [this](QObject *s) { pbAsignar_AprobadoPorClick(s); };
    pbCancelar_RealizadoPor->OnClick = [this](QObject *s) { pbCancelar_RealizadoPorClick(s); };
    pbCancelar_AprobadoPor->OnClick = [this](QObject *s) { pbCancelar_AprobadoPorClick(s); };
    pbGrabar->OnClick = [this](QObject *s) { pbGrabarClick(s); };
    pbCancelar->OnClick = [this](QObject *s) { pbCancelarClick(s); };

    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
}

TfGENERESP::~TfGENERESP()
{
    FormDestroy(this);
    OnDestroy = nullptr;
    delete ui;
}

bool TfGENERESP::Solicitado(const char *Campo) const
{
    return ListaCamposSolicitados.contains(QString::fromLatin1(Campo));
}

int TfGENERESP::OperarioUsuarioActual() const
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Codigo FROM OPERARIO WHERE CodigoUsuario = ")
            + Entrecomillar(QString::number(CodigoUsuarioActual)),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return 0;
    return ObtenerElemento(0, ObtenerElemento(0, r, QStringLiteral("\r\n")), QStringLiteral("|")).trimmed().toInt();
}

QString TfGENERESP::NombreOperario(int Codigo) const
{
    if (Codigo == 0) return QString();
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Nombre FROM OPERARIO WHERE Codigo = ") + Entrecomillar(QString::number(Codigo)),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error"))) return QString();
    return ObtenerElemento(0, r, QStringLiteral("\r\n"));
}

void TfGENERESP::Table1CalcFields()
{
    const auto nombre = [this](const char *campo) {
        return Table1->Active() && !Table1->IsEmpty() ? NombreOperario(Campo(Table1, campo)->AsInteger()) : QString();
    };
    RegistradoPor->setText(nombre("RegistradoPor"));
    RealizadoPor->setText(nombre("RealizadoPor"));
    AprobadoPor->setText(nombre("AprobadoPor"));
}

bool TfGENERESP::OperarioAutorizado(const QString &Codigo, const QString &Lista)
{
    for (const QString &item : Lista.split(u',')) {
        if (item.isEmpty()) break;
        if (item == Codigo) return true;
    }
    return false;
}

QString TfGENERESP::FiltroOperariosAutorizados(const QString &Lista)
{
    QStringList condiciones;
    for (const QString &item : Lista.split(u',')) {
        if (item.isEmpty()) break;
        condiciones << QStringLiteral("(Codigo=") + item + u')';
    }
    return condiciones.join(QStringLiteral(" OR "));
}

bool TfGENERESP::LocalizarResponsabilidad(const QString &NombreTabla, const QString &Clave)
{
    if (Table1->FindKey({Variant(NombreTabla), Variant(Clave)})) return true;
    return Table1->FindKey({Variant(NombreTabla), Variant(Clave + u'|')});
}

void TfGENERESP::HacerEditable(QLineEdit *Control)
{
    QColor fondo = Control->palette().color(QPalette::Base);
    if (fGENEINIC) {
        const int c = fGENEINIC->GetStyleColor(Control);
        fondo = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    QPalette paleta = Control->palette();
    paleta.setColor(QPalette::Base, fondo);
    paleta.setColor(QPalette::Text, paleta.color(QPalette::WindowText));
    Control->setPalette(paleta);
    Control->setReadOnly(false);
    Control->setFocusPolicy(Qt::StrongFocus);
}

void TfGENERESP::PonerEnEdicion()
{
    if (Table1->State() != TDataSetState::dsBrowse) return;
    try {
        Table1->Edit();
    } catch (const std::exception &) {
    }
}

void TfGENERESP::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Design,NoSizeable"));
    if (!PosicionVentanaResponsabilidad.isNull()) {
        move(PosicionVentanaResponsabilidad);
    } else if (QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    NombreTablaResponsabilidad = TModuloDatos::NombreTablaOriginal(NombreTablaResponsabilidad);
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    if (!Table1->Active()) Table1->Open();

    // The requested fields and their allowed operators.
    ListaCamposSolicitados.clear();
    if (ModuloDatos) {
        const Variant fila = ModuloDatos->MirarRegistroSinTabla(
            QStringLiteral("CONFRESP"), NombreTablaResponsabilidad, QStringLiteral("CamposSolicitados"));
        const Variant lineas = ConvertirMemoEnArray(fila.isArray() && fila.count() > 0 ? fila[0].toString() : QString());
        for (const Variant &l : lineas.items()) {
            const QString linea = l.toString().trimmed();
            const QString campo = ObtenerElemento(0, linea, QStringLiteral(":"));
            if (campo.isEmpty()) continue;
            ListaCamposSolicitados << campo;
            if (campo == QLatin1String("RealizadoPor"))
                OperariosPorDefectoRealizadoPor = ObtenerElemento(1, linea, QStringLiteral(":"));
            if (campo == QLatin1String("AprobadoPor"))
                OperariosPorDefectoAprobadoPor = ObtenerElemento(1, linea, QStringLiteral(":"));
        }
    }

    for (QLineEdit *control : {static_cast<QLineEdit *>(RegistradoPor), static_cast<QLineEdit *>(RealizadoPor),
                               static_cast<QLineEdit *>(AprobadoPor), static_cast<QLineEdit *>(FechaRegistro),
                               static_cast<QLineEdit *>(FechaRealizacion), static_cast<QLineEdit *>(FechaAprobacion)})
        if (ListaCamposSolicitados.contains(control->objectName())) HacerEditable(control);
    PanelRegistradoPor->setEnabled(false);
    PanelRealizadoPor->setEnabled(false);
    PanelAprobadoPor->setEnabled(false);

    const QString &tabla = NombreTablaResponsabilidad;
    const QString &clave = ClaveTablaResponsabilidad;
    const int operario = OperarioUsuarioActual();

    // The "Registrado Por" stamp, on every creation that asks for it.
    if (Solicitado("RegistradoPor") || Solicitado("FechaRegistro")) {
        try {
            if (LocalizarResponsabilidad(tabla, clave)) {
                Table1->Edit();
            } else {
                Table1->Append();
                m_insertado = true;
            }
            Campo(Table1, "NombreTabla")->SetAsString(tabla);
            Campo(Table1, "ClaveTabla")->SetAsString(clave);
            if (Solicitado("RegistradoPor")) Campo(Table1, "RegistradoPor")->SetAsInteger(operario);
            if (Solicitado("FechaRegistro")) Campo(Table1, "FechaRegistro")->SetAsDateTime(Date());
            Table1->Post();
        } catch (const std::exception &) {
            try {
                Table1->Cancel();
            } catch (const std::exception &) {
            }
            m_insertado = false;
        }
    }

    PanelRealizadoPor->setEnabled(Solicitado("RealizadoPor") || Solicitado("FechaRealizacion"));
    PanelAprobadoPor->setEnabled(Solicitado("AprobadoPor") || Solicitado("FechaAprobacion"));

    MostrarResponsabilidadDocumental = false;
    for (const QString &campo : ListaCamposSolicitados)
        if (campo != QLatin1String("RegistradoPor") && campo != QLatin1String("FechaRegistro"))
            MostrarResponsabilidadDocumental = true;
    if (!MostrarResponsabilidadDocumental) {
        Table1CalcFields();
        return;
    }

    if (!LocalizarResponsabilidad(tabla, clave)) {
        Table1->Append();
        Campo(Table1, "NombreTabla")->SetAsString(tabla);
        Campo(Table1, "ClaveTabla")->SetAsString(clave);
        m_insertado = true;
    }
    SetCaption(Caption() + QStringLiteral(" (") + tabla + QStringLiteral(": ") + clave + u')');
    PonerEnEdicion();

    if (m_insertado) {
        const QString codigo = QString::number(operario);
        if (Solicitado("RealizadoPor") && Campo(Table1, "RealizadoPor")->AsInteger() == 0
            && (OperariosPorDefectoRealizadoPor.isEmpty() || OperarioAutorizado(codigo, OperariosPorDefectoRealizadoPor)))
            Campo(Table1, "RealizadoPor")->SetAsInteger(operario);
        if (Solicitado("FechaRealizacion") && Campo(Table1, "FechaRealizacion")->AsFloat() == 0)
            Campo(Table1, "FechaRealizacion")->SetAsDateTime(Date());
        if (Solicitado("AprobadoPor") && Campo(Table1, "AprobadoPor")->AsInteger() == 0
            && (OperariosPorDefectoAprobadoPor.isEmpty() || OperarioAutorizado(codigo, OperariosPorDefectoAprobadoPor)))
            Campo(Table1, "AprobadoPor")->SetAsInteger(operario);
        if (Solicitado("FechaAprobacion") && Campo(Table1, "FechaAprobacion")->AsFloat() == 0)
            Campo(Table1, "FechaAprobacion")->SetAsDateTime(Date());
    }
    Table1CalcFields();
    SetActiveControl(pbGrabar);
    pbGrabar->setFocus(Qt::OtherFocusReason);
}

void TfGENERESP::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENERESP::FormClose(QObject *, TCloseAction &)
{
    PosicionVentanaResponsabilidad = QPoint(Left(), Top());
}

void TfGENERESP::FormDestroy(QObject *)
{
    ListaCamposSolicitados.clear();
}

void TfGENERESP::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Escape) {
        Key = 0;
        pbCancelarClick(pbCancelar);
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift, QString(), QString());
}

void TfGENERESP::FormKeyPress(QObject *, QChar &Key)
{
    if (!IntroComoTabulador || Key != QChar(u'\r')) return;
    Key = QChar();
    focusNextChild();
}

bool TfGENERESP::ResponsablesOK(QWidget *Control)
{
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return true;
    bool correcto = true;
    const auto comprobar = [&](QLineEdit *nombre, const char *campo, const QString &lista, const char *mensaje) {
        if (Control && Control != nombre) return;
        const int codigo = Campo(Table1, campo)->AsInteger();
        if (lista.isEmpty() || codigo == 0 || OperarioAutorizado(QString::number(codigo), lista)) return;
        MensajeSegunSilencio(QString::fromUtf8(mensaje));
        correcto = false;
    };
    comprobar(RealizadoPor, "RealizadoPor", OperariosPorDefectoRealizadoPor,
              "¡El Operario de Realizado Por no está autorizado!");
    comprobar(AprobadoPor, "AprobadoPor", OperariosPorDefectoAprobadoPor,
              "¡El Operario de Aprobado Por no está autorizado!");
    if (!Control) {
        if (Solicitado("FechaRealizacion") && Solicitado("RealizadoPor") && Campo(Table1, "RealizadoPor")->AsInteger() == 0)
            Campo(Table1, "FechaRealizacion")->SetAsDateTime(0);
        if (Solicitado("FechaAprobacion") && Solicitado("AprobadoPor") && Campo(Table1, "AprobadoPor")->AsInteger() == 0)
            Campo(Table1, "FechaAprobacion")->SetAsDateTime(0);
    }
    return correcto;
}

void TfGENERESP::Asignar(const char *CampoOperario, const char *CampoFecha, QLineEdit *Nombre, TDBEdit *Fecha,
                         const QString &Lista)
{
    PonerEnEdicion();
    if (!EnEdicion(Table1)) return;
    const int actual = OperarioUsuarioActual();
    if (!Lista.isEmpty()) {
        if (actual != 0 && !OperarioAutorizado(QString::number(actual), Lista)) return;
        if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro)
            throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
        const QString clave = PrimeraClave(fGENEINIC->BuscarRegistroConFiltro(
            QStringLiteral("OPERARIO"), 0, FiltroOperariosAutorizados(Lista), QString()));
        if (clave.isEmpty()) return;
        Campo(Table1, CampoOperario)->SetAsString(clave);
        if (ResponsablesOK(Nombre) && !Fecha->isReadOnly()) Campo(Table1, CampoFecha)->SetAsDateTime(Date());
    } else {
        const int codigo = Campo(Table1, CampoOperario)->AsInteger();
        if (codigo != 0 && actual != 0 && actual != codigo) return;
        if (!Nombre->isReadOnly() && actual != 0) Campo(Table1, CampoOperario)->SetAsInteger(actual);
        if (!Fecha->isReadOnly()) Campo(Table1, CampoFecha)->SetAsDateTime(Date());
    }
    Table1CalcFields();
}

// Unassigning follows the same rule with and without a list of allowed operators: an operator
// may clear only their own assignment, or anyone's when they are no operator.
void TfGENERESP::Desasignar(const char *CampoOperario, const char *CampoFecha, QLineEdit *Nombre, TDBEdit *Fecha)
{
    PonerEnEdicion();
    if (!EnEdicion(Table1)) return;
    const int actual = OperarioUsuarioActual();
    const int codigo = Campo(Table1, CampoOperario)->AsInteger();
    if (codigo != 0 && actual != 0 && actual != codigo) return;
    if (!Nombre->isReadOnly()) Campo(Table1, CampoOperario)->SetAsInteger(0);
    if (!Fecha->isReadOnly()) Campo(Table1, CampoFecha)->SetAsDateTime(0);
    Table1CalcFields();
}

void TfGENERESP::pbAsignar_RealizadoPorClick(QObject *)
{
    Asignar("RealizadoPor", "FechaRealizacion", RealizadoPor, FechaRealizacion, OperariosPorDefectoRealizadoPor);
}

void TfGENERESP::pbAsignar_AprobadoPorClick(QObject *)
{
    Asignar("AprobadoPor", "FechaAprobacion", AprobadoPor, FechaAprobacion, OperariosPorDefectoAprobadoPor);
}

void TfGENERESP::pbCancelar_RealizadoPorClick(QObject *)
{
    Desasignar("RealizadoPor", "FechaRealizacion", RealizadoPor, FechaRealizacion);
}

void TfGENERESP::pbCancelar_AprobadoPorClick(QObject *)
{
    Desasignar("AprobadoPor", "FechaAprobacion", AprobadoPor, FechaAprobacion);
}

void TfGENERESP::pbGrabarClick(QObject *)
{
    if (!ResponsablesOK(nullptr)) return;
    if (EnEdicion(Table1)) {
        try {
            Campo(Table1, "NombreTabla")->SetAsString(NombreTablaResponsabilidad);
            Campo(Table1, "ClaveTabla")->SetAsString(ClaveTablaResponsabilidad);
            Table1->Post();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral(
                "¡Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario.!"));
            try {
                Table1->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    SetModalResult(TModalResult::mrOk);
    if (isVisible()) Close();
}

void TfGENERESP::pbCancelarClick(QObject *)
{
    try {
        if (EnEdicion(Table1)) Table1->Cancel();
    } catch (const std::exception &) {
    }
    SetModalResult(TModalResult::mrCancel);
    if (isVisible()) Close();
}
