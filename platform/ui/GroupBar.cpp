#include "platform/ui/GroupBar.h"

#include "platform/ui/ImageList.h"

#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

// ---- TRzGroupItem --------------------------------------------------------------------------

TRzGroupItem::TRzGroupItem(TRzGroup *Group) : QWidget(Group ? Group->ItemsArea() : nullptr), m_group(Group)
{
    setCursor(Qt::PointingHandCursor);
    if (m_group)
        setFixedHeight(m_group->ItemHeight());
}

namespace {

// A caption as drawn: "&&" gives "&", a single "&" marks an accelerator and is not shown.
QString TextoSinAceleradores(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto;
}

} // namespace

void TRzGroupItem::SetCaption(const QString &Caption)
{
    m_caption = Caption;
    ActualizarToolTip();
    update();
}

void TRzGroupItem::SetVisible(bool Visible)
{
    setHidden(!Visible);
    if (m_group)
        m_group->AjustarAlturas();
}

void TRzGroupItem::SetHint(const QString &Hint)
{
    m_hint = Hint;
    ActualizarToolTip();
}

int TRzGroupItem::InicioTexto() const
{
    int x = 4 + kAnchoSangria * m_indentLevel;
    const TImageList *imagenes = m_group && m_group->GroupBar() ? m_group->GroupBar()->SmallImages() : nullptr;
    if (imagenes) {
        const QPixmap imagen = imagenes->Image(m_imageIndex);
        x += (imagen.isNull() ? imagenes->Width() : imagen.width()) + 4;
    }
    return x;
}

bool TRzGroupItem::EsDivisor() const
{
    return !m_caption.isEmpty() && m_caption == QString(m_caption.size(), u'·');
}

QString TRzGroupItem::TextoVisible() const
{
    const int ancho = qMax(0, width() - InicioTexto() - 2);
    // A divider is a row of dots as long as the item: cut without an ellipsis.
    if (EsDivisor()) {
        const int punto = qMax(1, fontMetrics().horizontalAdvance(u'·'));
        return m_caption.left(ancho / punto);
    }
    return fontMetrics().elidedText(TextoSinAceleradores(m_caption), Qt::ElideRight, ancho);
}

bool TRzGroupItem::TextoRecortado() const
{
    return !EsDivisor() && TextoVisible() != TextoSinAceleradores(m_caption);
}

void TRzGroupItem::ActualizarToolTip()
{
    const bool recortado = TextoRecortado();
    QString texto = recortado ? TextoSinAceleradores(m_caption) : QString();
    if (!m_hint.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\n")) + m_hint;
    setToolTip(texto);
}

void TRzGroupItem::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    ActualizarToolTip();
}

void TRzGroupItem::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        ActualizarToolTip();
}

void TRzGroupItem::SetImageIndex(int Index)
{
    m_imageIndex = Index;
    ActualizarToolTip();
    update();
}

void TRzGroupItem::SetIndentLevel(int Level)
{
    m_indentLevel = qMax(0, Level);
    ActualizarToolTip();
    update();
}

void TRzGroupItem::SetFontColor(const QColor &Color)
{
    m_fontColor = Color;
    update();
}

void TRzGroupItem::Click()
{
    if (isEnabled() && OnClick)
        OnClick(this);
}

QSize TRzGroupItem::sizeHint() const
{
    const int alto = m_group ? m_group->ItemHeight() : fontMetrics().height() + 4;
    return {InicioTexto() + 2 + fontMetrics().horizontalAdvance(TextoSinAceleradores(m_caption)), alto};
}

QSize TRzGroupItem::minimumSizeHint() const
{
    // The bar's width decides; a long caption is cut, it never widens the bar.
    return {InicioTexto(), m_group ? m_group->ItemHeight() : fontMetrics().height() + 4};
}

void TRzGroupItem::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    const int x = InicioTexto();
    const TImageList *imagenes = m_group && m_group->GroupBar() ? m_group->GroupBar()->SmallImages() : nullptr;
    if (imagenes) {
        QPixmap imagen = imagenes->Image(m_imageIndex);
        if (!imagen.isNull()) {
            if (!isEnabled())
                imagen = QIcon(imagen).pixmap(imagen.size(), devicePixelRatioF(), QIcon::Disabled);
            pintor.drawPixmap(4 + kAnchoSangria * m_indentLevel, (height() - imagen.height()) / 2, imagen);
        }
    }
    QColor color = m_fontColor.isValid() ? m_fontColor : palette().color(QPalette::WindowText);
    if (!isEnabled()) {
        // Greyed as the platform greys disabled text, and never the colour of enabled text.
        color = palette().color(QPalette::Disabled, QPalette::WindowText);
        if (color == palette().color(QPalette::Active, QPalette::WindowText))
            color = palette().color(QPalette::Mid);
    }
    pintor.setPen(color);
    pintor.setFont(font());
    pintor.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, TextoVisible());
}

void TRzGroupItem::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Click();
    QWidget::mouseReleaseEvent(e);
}

// ---- TRzGroup ------------------------------------------------------------------------------

TRzGroup::TRzGroup(TRzGroupBar *Bar) : QWidget(Bar ? Bar->Contents() : nullptr), m_bar(Bar)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    m_captionButton = new QToolButton(this);
    m_captionButton->setAutoRaise(true);
    m_captionButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_captionButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_captionButton->setMinimumWidth(1); // a long caption never widens the bar
    QFont negrita = m_captionButton->font();
    negrita.setBold(true);
    m_captionButton->setFont(negrita);
    connect(m_captionButton, &QToolButton::clicked, this, [this] { SetOpened(!m_opened); });
    capa->addWidget(m_captionButton);
    m_area = new QWidget(this);
    m_areaLayout = new QVBoxLayout(m_area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    m_areaLayout->setSpacing(0);
    m_areaLayout->addStretch();
    // A group takes the height of its caption and items, never more.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    capa->addWidget(m_area);
    auto *linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    linea->setHidden(true);
    m_line = linea;
    capa->addWidget(m_line);
    setHidden(true); // shown once placed among the bar's groups
    AjustarAlturas();
}

void TRzGroup::SetCaption(const QString &Caption)
{
    m_caption = Caption;
    QString texto = Caption;
    texto.replace(u'&', QStringLiteral("&&"));
    m_captionButton->setText(texto);
}

void TRzGroup::SetOpened(bool Opened)
{
    m_opened = Opened;
    m_area->setHidden(!Opened);
}

void TRzGroup::SetOpenedHeight(int Height)
{
    m_openedHeight = qMax(0, Height);
    AjustarAlturas();
}

void TRzGroup::SetCaptionHeight(int Height)
{
    m_captionHeight = qMax(0, Height);
    AjustarAlturas();
}

void TRzGroup::SetItemHeight(int Height)
{
    m_itemHeight = qMax(0, Height);
    for (TRzGroupItem *item : std::as_const(m_items))
        item->setFixedHeight(m_itemHeight);
    AjustarAlturas();
}

QFont TRzGroup::CaptionFont() const
{
    return m_captionButton->font();
}

void TRzGroup::SetCaptionFont(const QFont &Font)
{
    m_captionButton->setFont(Font);
}

void TRzGroup::SetVisible(bool Visible)
{
    m_visible = Visible;
    if (m_bar && m_bar->IndexOf(this) >= 0)
        setHidden(!Visible);
}

void TRzGroup::SetDivider(bool Divider)
{
    m_divider = Divider;
    m_line->setHidden(!Divider);
}

TRzGroupItem *TRzGroup::Items(int Index) const
{
    return Index >= 0 && Index < m_items.size() ? m_items.at(Index) : nullptr;
}

TRzGroupItem *TRzGroup::Add()
{
    auto *item = new TRzGroupItem(this);
    item->setFixedHeight(m_itemHeight);
    m_areaLayout->insertWidget(m_areaLayout->count() - 1, item);
    m_items.append(item);
    AjustarAlturas();
    return item;
}

void TRzGroup::Clear()
{
    const QList<TRzGroupItem *> items = m_items;
    m_items.clear();
    qDeleteAll(items);
    AjustarAlturas();
}

void TRzGroup::AjustarAlturas()
{
    m_captionButton->setFixedHeight(m_captionHeight);
    int alto = 0;
    for (const TRzGroupItem *item : std::as_const(m_items))
        if (!item->isHidden())
            alto += m_itemHeight;
    // Exactly the items: no gap below them, none of them squeezed out of sight.
    m_area->setFixedHeight(alto);
}

// ---- TRzGroupBar ---------------------------------------------------------------------------

TRzGroupBar::TRzGroupBar(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    m_contents = new QWidget;
    m_layout = new QVBoxLayout(m_contents);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch();
    setWidget(m_contents);
}

void TRzGroupBar::SetGroupBorder(int Border)
{
    m_groupBorder = qMax(0, Border);
    m_layout->setContentsMargins(m_groupBorder, m_groupBorder, m_groupBorder, m_groupBorder);
    m_layout->setSpacing(m_groupBorder);
}

void TRzGroupBar::SetSmallImages(TImageList *Images)
{
    m_smallImages = Images;
    m_contents->update();
}

TRzGroup *TRzGroupBar::Groups(int Index) const
{
    return Index >= 0 && Index < m_groups.size() ? m_groups.at(Index) : nullptr;
}

void TRzGroupBar::AddGroup(TRzGroup *Group)
{
    if (!Group || m_groups.contains(Group))
        return;
    if (Group->parentWidget() != m_contents)
        Group->setParent(m_contents);
    m_layout->insertWidget(m_layout->count() - 1, Group);
    m_groups.append(Group);
    Group->setHidden(!Group->Visible());
}

void TRzGroupBar::RemoveGroup(TRzGroup *Group)
{
    if (!Group || !m_groups.removeOne(Group))
        return;
    m_layout->removeWidget(Group);
    Group->setHidden(true);
}
