/* The identifiers that the resource script and the code share. */
#ifndef VIEWER_RESOURCE_H
#define VIEWER_RESOURCE_H

#define IDR_MAIN_MENU 100
#define IDR_SHORTCUTS 101

#define IDM_OPEN_IMAGE 1001
#define IDM_OPEN_ANNOTATIONS 1002
#define IDM_SAVE_ANNOTATIONS 1003
#define IDM_SAVE_TIFF 1004
#define IDM_SAMPLE_PAGE 1005
#define IDM_EXIT 1006

#define IDM_ZOOM_IN 1101
#define IDM_ZOOM_OUT 1102
#define IDM_ACTUAL_SIZE 1103
#define IDM_FIT 1104

#endif
