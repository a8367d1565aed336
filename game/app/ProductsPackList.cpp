#include "game/app/ProductsPackList.h"

namespace Kest {

DropTable ParseProductsPackList(StringViewT<char> text)
{
    DropTable table;
    Array<StringT<char>> alternatives;
    SplitString(StringT<char>(text), "|", alternatives, true);
    for (const StringT<char>& alternative : alternatives)
        table.AddEntry(ProductsPack(StringViewT<char>(alternative)));
    return table;
}

}
