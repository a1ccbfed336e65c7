/* Making, arranging and destroying objects.
 *
 * Objects form trees: a container holds its children in drawing order, back to front, and owns them. The
 * host owns every object that has no container, and destroys it with K_AnnDestroy. A tree holds at most
 * ANN_MAX_NESTING levels of containers below its root, as the formats do: whatever would make one deeper is
 * refused with ANN_ERR_INVALID_PARAMETER and changes nothing.
 *
 * Throughout the library, a bad handle or a missing pointer answers ANN_ERR_INVALID_PARAMETER, lack of
 * memory answers ANN_ERR_NO_MEMORY, and `flags` are the ANN_FLAG_ bits. */
#ifndef ZKANN_OBJECTS_H
#define ZKANN_OBJECTS_H

#include "types.h"

/* Levels of containers below a root. */
#define ANN_MAX_NESTING 256

/* A hidden object of an AnnObjectType, without container or window. ANN_ERR_INVALID_PARAMETER for a number
 * that is no type; ANN_ERR_NO_MULTIMEDIA for a video when the system has no player; ANN_ERR_NOT_SUPPORTED for
 * rich text when it has no Rich Edit control. */
ZKANN_API int ZKANN_CALL K_AnnCreate(uint32_t type, AnnHandle* created);

/* A container, usually the size of the image. The window and the rectangle may be null; a rectangle with a
 * number that is not finite is an invalid parameter. */
ZKANN_API int ZKANN_CALL K_AnnCreateContainer(HWND window, const AnnRectD* rect, uint32_t visible,
                                              AnnHandle* created);

/* Creates an object in front of the container's children; the container owns it. Fails as K_AnnCreate does,
 * and with ANN_ERR_INVALID_PARAMETER when `container` is no container or has ANN_MAX_NESTING levels above
 * it; `created` is then null. */
ZKANN_API int ZKANN_CALL K_AnnCreateItem(AnnHandle container, uint32_t type, uint32_t visible,
                                         AnnHandle* created);

/* A copy of the object and its subtree, which has no container and is the caller's. */
ZKANN_API int ZKANN_CALL K_AnnCopy(AnnHandle handle, AnnHandle* copy);

/* Destroys the objects that the flags reach, with their subtrees. Answers ANN_FAILURE when the host cancels
 * an ANN_EVENT_DESTROY; what was destroyed before stays destroyed. */
ZKANN_API int ZKANN_CALL K_AnnDestroy(AnnHandle handle, uint32_t flags);

/* Moves the object in front of the container's children; it takes the container's window and user mode. With
 * `strip`, a container gives its children instead and is destroyed. An object cannot go into its own subtree,
 * nor so deep that the tree passes ANN_MAX_NESTING. A `container` that is no container is an invalid
 * parameter.
 * When the host cancels ANN_EVENT_INSERT, nothing moves and the answer is still ANN_SUCCESS. */
ZKANN_API int ZKANN_CALL K_AnnInsert(AnnHandle container, AnnHandle handle, uint32_t strip);

/* Takes the object out of its container; it is then the caller's. */
ZKANN_API int ZKANN_CALL K_AnnRemove(AnnHandle handle);

/* Each also moves the enclosing containers within theirs. ANN_ERR_NOT_SUPPORTED without a container. */
ZKANN_API int ZKANN_CALL K_AnnBringToFront(AnnHandle handle);
ZKANN_API int ZKANN_CALL K_AnnSendToBack(AnnHandle handle);

/* Moves the children that pass the flags into a new front-most group, or dissolves the groups among them.
 * Nothing moves on the screen. Containers left empty are destroyed. `users` is for ANN_FLAG_USER. A handle
 * that is no container is an invalid parameter, and so is a group that would make the tree pass
 * ANN_MAX_NESTING. */
ZKANN_API int ZKANN_CALL K_AnnGroup(AnnHandle container, uint32_t flags, const wchar_t* users);
ZKANN_API int ZKANN_CALL K_AnnUngroup(AnnHandle container, uint32_t flags, const wchar_t* users);

/* The back-most child and the container, or null; and the root, which may be the object itself. */
ZKANN_API int ZKANN_CALL K_AnnGetItem(AnnHandle handle, AnnHandle* first);
ZKANN_API int ZKANN_CALL K_AnnGetContainer(AnnHandle handle, AnnHandle* container);
ZKANN_API int ZKANN_CALL K_AnnGetTopContainer(AnnHandle handle, AnnHandle* root);

/* Answers ANN_SUCCESS to go on; anything else ends the enumeration and is its result. */
typedef int(ZKANN_CALL* AnnEnumerateCallback)(AnnHandle handle, void* userData);

/* Depth first, back to front. Without ANN_FLAG_RECURSE, an object that the flags refuse ends it with
 * ANN_ERR_NOT_SUPPORTED. It also ends, with ANN_SUCCESS, when the callback destroys or removes its object. */
ZKANN_API int ZKANN_CALL K_AnnEnumerate(AnnHandle handle, AnnEnumerateCallback callback, void* userData,
                                        uint32_t flags, const wchar_t* users);

/* The first object of that enumeration with the tag; else null and ANN_ERR_TAG_NOT_FOUND. */
ZKANN_API int ZKANN_CALL K_AnnGetObjectFromTag(AnnHandle handle, uint32_t flags, uint32_t tag,
                                               AnnHandle* found);

/* The object's AnnObjectType. */
ZKANN_API int ZKANN_CALL K_AnnGetType(AnnHandle handle, uint32_t* type);

/* The window that a whole tree is drawn in and that receives ANN_MSG_EVENT; may be null. */
ZKANN_API int ZKANN_CALL K_AnnGetWnd(AnnHandle handle, HWND* window);
ZKANN_API int ZKANN_CALL K_AnnSetWnd(AnnHandle handle, HWND window);

/* ANN_USER_DESIGN or ANN_USER_RUN, for a whole tree. Design mode stops the audio that is playing. */
ZKANN_API int ZKANN_CALL K_AnnGetUserMode(AnnHandle handle, uint32_t* mode);
ZKANN_API int ZKANN_CALL K_AnnSetUserMode(AnnHandle handle, uint32_t mode);

/* ANN_ACTIVE or ANN_INACTIVE: an automation takes over its window, audio and video play, a button is down, a
 * pushpin is open, a hotspot notifies. ANN_ERR_NOT_SUPPORTED for other types.
 *
 * An automation subclasses its container's window until it is deactivated or either of them is destroyed.
 * ANN_ERR_INVALID_PARAMETER if there is no such window, if that has an active automation already, or if
 * deactivating would cut off a subclass that was put on later. */
ZKANN_API int ZKANN_CALL K_AnnGetActiveState(AnnHandle handle, uint32_t* state);
ZKANN_API int ZKANN_CALL K_AnnSetActiveState(AnnHandle handle, uint32_t state);

#endif
