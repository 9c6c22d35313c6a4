/*
 * Stores the outline as nodes that own their children, under a hidden root that has no number.
 * Numbers are not stored in the nodes: Orden lists the tree in order on demand and keeps that list
 * until Insertar, Delete or Clear marks it stale. Items and Index both read the list, so the first
 * of them after a change walks the whole tree.
 */
#include "platform/ui/Outline.h"

#include <algorithm>
#include <stdexcept>

int TOutlineNode::Level() const
{
    int nivel = 1;
    for (const TOutlineNode *n = m_padre; n; n = n->m_padre) ++nivel;
    return nivel;
}

int TOutlineNode::Index() const
{
    const auto &orden = m_outline->Orden();
    const auto it = std::find(orden.begin(), orden.end(), this);
    // A linear search, so the cost grows with the outline; 0 means the node is not in the list, as
    // with the hidden root.
    return it == orden.end() ? 0 : int(it - orden.begin()) + 1;
}

TOutline::TOutline(QObject *Owner) : QObject(Owner)
{
    m_raiz.m_outline = this;
}

TOutline::~TOutline() = default;

const std::vector<TOutlineNode *> &TOutline::Orden() const
{
    if (m_ordenValido) return m_orden;
    m_orden.clear();
    // Tree order without recursion: a stack of the nodes still to visit.
    std::vector<const TOutlineNode *> pendientes;
    // Pushed in reverse so that the first one is popped first. For roots A (children B, C) and D
    // the stack holds D, A; popping A adds C, B, and the list becomes A, B, C, D, numbered 1 to 4.
    for (auto it = m_raiz.m_hijos.rbegin(); it != m_raiz.m_hijos.rend(); ++it) pendientes.push_back(it->get());
    while (!pendientes.empty()) {
        const TOutlineNode *n = pendientes.back();
        pendientes.pop_back();
        m_orden.push_back(const_cast<TOutlineNode *>(n));
        for (auto it = n->m_hijos.rbegin(); it != n->m_hijos.rend(); ++it) pendientes.push_back(it->get());
    }
    m_ordenValido = true;
    return m_orden;
}

int TOutline::ItemCount() const
{
    return int(Orden().size());
}

TOutlineNode *TOutline::Items(int Index) const
{
    const auto &orden = Orden();
    if (Index < 1 || Index > int(orden.size()))
        throw std::out_of_range("Outline index out of bounds (" + std::to_string(Index) + ")");
    return orden.at(size_t(Index - 1));
}

TOutlineNode *TOutline::Insertar(TOutlineNode *Padre, const QString &Text, bool Primero)
{
    auto nodo = std::make_unique<TOutlineNode>();
    nodo->Text = Text;
    nodo->m_outline = this;
    // Top items get no parent instead of the hidden root, which keeps Level at 1 for them and
    // Parent() empty.
    nodo->m_padre = Padre == &m_raiz ? nullptr : Padre;
    TOutlineNode *nuevo = nodo.get();
    if (Primero)
        Padre->m_hijos.insert(Padre->m_hijos.begin(), std::move(nodo));
    else
        Padre->m_hijos.push_back(std::move(nodo));
    m_ordenValido = false;
    return nuevo;
}

int TOutline::Add(int Index, const QString &Text)
{
    TOutlineNode *padre = &m_raiz;
    if (Index != 0) {
        // A number out of range raises here, before the tree is touched.
        TOutlineNode *hermano = Items(Index);
        if (hermano->m_padre) padre = hermano->m_padre;
    }
    return Insertar(padre, Text)->Index();
}

int TOutline::AddChild(int Index, const QString &Text)
{
    return Insertar(Index == 0 ? &m_raiz : Items(Index), Text)->Index();
}

TOutlineNode *TOutline::AddChildNode(TOutlineNode *Parent, const QString &Text)
{
    return Insertar(Parent ? Parent : &m_raiz, Text);
}

TOutlineNode *TOutline::AddChildNodeFirst(TOutlineNode *Parent, const QString &Text)
{
    return Insertar(Parent ? Parent : &m_raiz, Text, true);
}

void TOutline::Delete(int Index)
{
    TOutlineNode *nodo = Items(Index);
    TOutlineNode *padre = nodo->m_padre ? nodo->m_padre : &m_raiz;
    auto &hijos = padre->m_hijos;
    // Erasing the owning pointer frees the node with its whole subtree. The kept list still points
    // at them, so it must be marked stale before anyone reads it.
    hijos.erase(std::find_if(hijos.begin(), hijos.end(), [nodo](const auto &h) { return h.get() == nodo; }));
    m_ordenValido = false;
}

void TOutline::Clear()
{
    m_raiz.m_hijos.clear();
    m_ordenValido = false;
}
