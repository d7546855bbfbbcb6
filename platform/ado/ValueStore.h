#pragma once
// The values of a record set, row after row, in fixed-size blocks: appending never moves
// what is stored, and no more than one block stands unused.

#include <QVariant>

#include <memory>
#include <vector>

namespace zelmor::ado {

class ValueStore {
public:
    qsizetype size() const { return m_size; }
    const QVariant &at(qsizetype i) const { return m_blocks[size_t(i >> blockBits)][i & blockMask]; }
    QVariant &at(qsizetype i) { return m_blocks[size_t(i >> blockBits)][i & blockMask]; }
    void append(QVariant &&value)
    {
        if ((m_size & blockMask) == 0)
            m_blocks.push_back(std::make_unique<QVariant[]>(blockSize));
        m_blocks.back()[m_size & blockMask] = std::move(value);
        ++m_size;
    }
    void clear()
    {
        m_blocks.clear();
        m_size = 0;
    }

private:
    static constexpr int blockBits = 12;
    static constexpr qsizetype blockSize = qsizetype(1) << blockBits;
    static constexpr qsizetype blockMask = blockSize - 1;

    std::vector<std::unique_ptr<QVariant[]>> m_blocks;
    qsizetype m_size = 0;
};

} // namespace zelmor::ado
