#include "genew/nucleo/GeneinicEstilos.h"

#include "genew/rutinas/GenerutiNombres.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <array>

namespace {

TEstiloAplicacion &Activo()
{
    static TEstiloAplicacion estilo;
    return estilo;
}

constexpr std::array<const char *, 31> kNombresSistema = {
    "clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow",
    "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder",
    "clInactiveBorder", "clAppWorkSpace", "clHighlight", "clHighlightText", "clBtnFace",
    "clBtnShadow", "clGrayText", "clBtnText", "clInactiveCaptionText", "clBtnHighlight",
    "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk", "", "clHotLight",
    "clGradientActiveCaption", "clGradientInactiveCaption", "clMenuHighlight", "clMenuBar"};

const char *const kPropiedadElementos = "StyleElements";
const char *const kPropiedadSinCliente = "SinEstiloCliente";

} // namespace

bool LeerArchivoEstilo(const QString &Archivo, TEstiloAplicacion &Estilo)
{
    QFile f(Archivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    Estilo.Hoja = QString::fromUtf8(f.readAll());
    Estilo.Colores.clear();
    static const QRegularExpression linea(
        QStringLiteral("\\b((?:cl|sc|sf)\\w+)\\s*=\\s*(\\$[0-9A-Fa-f]{8})"));
    auto it = linea.globalMatch(Estilo.Hoja);
    while (it.hasNext()) {
        const auto m = it.next();
        try {
            Estilo.Colores.insert(m.captured(1), ConvertirTextoEnColor(m.captured(2)));
        } catch (const std::exception &) {
        }
    }
    return true;
}

bool CargarEstiloAplicacion(const QString &Archivo, const QString &Nombre)
{
    TEstiloAplicacion estilo;
    if (!LeerArchivoEstilo(Archivo, estilo)) return false;
    estilo.Nombre = Nombre;
    Activo() = estilo;
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(estilo.Hoja);
    return true;
}

void RestablecerEstiloAplicacion()
{
    const bool teniaHoja = !Activo().Hoja.isEmpty();
    Activo() = TEstiloAplicacion();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()); app && teniaHoja)
        app->setStyleSheet(QString());
}

const TEstiloAplicacion &EstiloActivo()
{
    return Activo();
}

QString NombreEstiloActivo()
{
    return Activo().Nombre.isEmpty() ? QStringLiteral("Windows") : Activo().Nombre;
}

int IndiceColorSistema(const QString &Nombre)
{
    if (Nombre.isEmpty()) return -1;
    for (int i = 0; i < int(kNombresSistema.size()); ++i)
        if (Nombre == QLatin1String(kNombresSistema[size_t(i)])) return i;
    return -1;
}

int ColorSistemaEstilo(int Color)
{
    if (Color >= 0) return Color;
    const int indice = Color & 0xFF;
    if (indice < int(kNombresSistema.size())) {
        const auto it = Activo().Colores.constFind(QLatin1String(kNombresSistema[size_t(indice)]));
        if (it != Activo().Colores.constEnd()) return it.value();
    }
    return generuti::ResolverColor(Color);
}

int ColorElementoEstilo(const QString &Elemento, int Defecto)
{
    return Activo().Colores.value(Elemento, Defecto);
}

QStringList ElementosEstilo(const QWidget *Control)
{
    if (!Control) return {};
    const QVariant v = Control->property(kPropiedadElementos);
    if (!v.isValid())
        return {QStringLiteral("font"), QStringLiteral("client"), QStringLiteral("border")};
    return v.toStringList();
}

void AsignarElementosEstilo(QWidget *Control, const QStringList &Elementos)
{
    if (!Control) return;
    Control->setProperty(kPropiedadElementos, Elementos);
    Control->setProperty(kPropiedadSinCliente, !Elementos.contains(QLatin1String("client")));
    // Attribute selectors of the style sheet are matched again.
    Control->style()->unpolish(Control);
    Control->style()->polish(Control);
    Control->update();
}
