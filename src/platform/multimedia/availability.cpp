// Whether this system can play and capture video.
#include "platform/multimedia/availability.h"

#include "platform/multimedia/direct_show.h"

namespace zkann {

bool IsMultimediaAvailable() {
  static constinit bool available = false;
  if (available) return true;
  const ComScope com;
  ComPtr<IClassFactory> factory;
  available = SUCCEEDED(CoGetClassObject(CLSID_FilterGraph, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                         factory.put_void()));
  return available;
}

}  // namespace zkann
