// Pins the sizes of the public records, which 32-bit hosts have compiled in.
#include "zkann/zkann.h"

// Holds on any host whose pointers are not 32 bits wide: the left side of the || is then true and
// the size is not compared. On a 32-bit build the left side is false, so sizeof(Record) must equal
// the number, and a field that is added, widened or padded stops the compilation.
template <typename Record>
constexpr bool HasSizeOn32Bits(size_t size) {
  return sizeof(void*) != sizeof(uint32_t) || sizeof(Record) == size;
}

static_assert(HasSizeOn32Bits<AnnDistanceRecord>(20));
static_assert(HasSizeOn32Bits<AnnDotnetProperties>(212));
static_assert(HasSizeOn32Bits<AnnEncryptOptions>(48));
static_assert(HasSizeOn32Bits<AnnToolBarButton>(40));
static_assert(HasSizeOn32Bits<AnnToolBarSubTool>(16));
static_assert(HasSizeOn32Bits<AnnToolBarInfo>(16));
static_assert(HasSizeOn32Bits<AnnEnumHandleRecord>(68));
static_assert(HasSizeOn32Bits<AnnEventRecord>(64));
static_assert(HasSizeOn32Bits<AnnFileInfo>(24));
static_assert(HasSizeOn32Bits<AnnFontRecord>(96));
static_assert(HasSizeOn32Bits<AnnHitTestInfo>(16));
static_assert(HasSizeOn32Bits<AnnMetafileInfo>(40));
static_assert(HasSizeOn32Bits<AnnMouseRecord>(20));
static_assert(HasSizeOn32Bits<AnnDrawPointsRecord>(28));
static_assert(HasSizeOn32Bits<AnnNameOptions>(152));
static_assert(HasSizeOn32Bits<AnnPointerOptions>(20));
static_assert(HasSizeOn32Bits<AnnPointOptions>(52));
static_assert(HasSizeOn32Bits<AnnRgnXform>(28));
static_assert(HasSizeOn32Bits<AnnRotateOptions>(16));
static_assert(HasSizeOn32Bits<AnnTextOptions>(24));
// 22 is not a multiple of four, although the record holds pointers, so it is reached only without
// padding at the end.
static_assert(HasSizeOn32Bits<AnnTextToken>(22));
static_assert(HasSizeOn32Bits<AnnUserHandle>(56));

static_assert(HasSizeOn32Bits<AnnFontRecordA>(64));
static_assert(HasSizeOn32Bits<AnnNameOptionsA>(120));
static_assert(HasSizeOn32Bits<AnnTextTokenA>(21));
static_assert(HasSizeOn32Bits<AnnToolBarButtonA>(40));
static_assert(HasSizeOn32Bits<AnnToolBarSubToolA>(16));
