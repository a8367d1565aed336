#ifdef GL_ES
precision highp float;
varying lowp vec4 v_color;
#else
varying vec4 v_color;
#endif
uniform mat4 u_matrix_mvp;
attribute vec3 a_position;
attribute vec4 a_color;
void main()
{
    v_color = a_color;
    gl_Position = vec4(a_position, 1.0) * u_matrix_mvp;
}
