// A flag of a sales form raised for the life of a block: set on entry, cleared however the block
// ends.
#pragma once

namespace ventas {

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

} // namespace ventas
